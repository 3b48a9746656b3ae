#include "nodemodel.h"

#include "classdb.h"
#include "deviceclass.h"
#include "nodeoptions.h"
#include "paramclass.h"
#include "paramcore.h"
#include "simlog.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{
const QString kSystemClass = QStringLiteral("SERVICE");
// Class interfaces served by the other protocols; the native default leaves them out.
const QString kJsonInterface = QStringLiteral("wembjson");
const QString kSnmpInterface = QStringLiteral("snmp");
// The client files parameters below this code only.
constexpr int kParamCodeLimit = 40960;

bool parseRange(const QString& text, int* from, int* to)
{
    const QStringList parts = text.split(QStringLiteral(".."));
    if (parts.size() > 2)
        return false;
    bool ok1 = false, ok2 = false;
    *from = parts.first().trimmed().toInt(&ok1);
    *to = parts.size() == 2 ? parts.last().trimmed().toInt(&ok2) : *from;
    if (parts.size() == 1)
        ok2 = true;
    return ok1 && ok2 && *from >= 0 && *to <= 255 && *from <= *to;
}
} // namespace

void NodeParam::addSample(quint32 v)
{
    if (statCount == 0) {
        statMin = v;
        statMax = v;
    }
    ++statCount;
    statSum += v;
    statSquareSum += v * v;
    statMin = qMin(statMin, v);
    statMax = qMax(statMax, v);
}

NodeParam* NodeDevice::param(const QString& n)
{
    const auto it = byName.constFind(n);
    return it == byName.constEnd() ? nullptr : &params[*it];
}

NodeParam* NodeDevice::paramByCode(int c)
{
    const auto it = byCode.constFind(c);
    return it == byCode.constEnd() ? nullptr : &params[*it];
}

QString NodeModel::deviceName(const QString& className, int tag, int baseTag)
{
    const QString tags =
        QStringLiteral("%1%2").arg(baseTag, 2, 16, QLatin1Char('0')).arg(tag, 2, 16, QLatin1Char('0'));
    return className + QLatin1Char('_') + tags.toUpper();
}

NodeDevice* NodeModel::device(const QString& name)
{
    const auto it = m_byName.constFind(name);
    return it == m_byName.constEnd() ? nullptr : &devices[*it];
}

NodeDevice* NodeModel::jsonDevice(const QStringList& types, const QList<int>& numbers)
{
    const int depth = int(types.size());
    if (depth < 1 || depth > 3 || numbers.size() != types.size())
        return nullptr;
    const auto find = [&](const QString& cls) -> NodeDevice* {
        for (NodeDevice& d : devices) {
            if (d.system || d.className != cls || d.tag != numbers[depth - 1])
                continue;
            if (depth == 1 && d.parentText.isEmpty() && d.outerType.isEmpty())
                return &d;
            if (depth == 2 && d.parentText == types[0] && d.baseTag == numbers[0] && d.outerType.isEmpty())
                return &d;
            if (depth == 3 && d.parentText == types[1] && d.baseTag == numbers[1] &&
                d.outerType == types[0] && d.outerNumber == numbers[0])
                return &d;
        }
        return nullptr;
    };
    NodeDevice* dev = find(types[depth - 1]);
    // The client sends this board model under the name of its sibling.
    if (!dev && types[depth - 1] == QLatin1String("TOLM5v1_3"))
        dev = find(QStringLiteral("TOLM2v2_1"));
    return dev;
}

NodeDevice* NodeModel::deviceByCode(int code)
{
    const auto it = m_byCode.constFind(code);
    return it == m_byCode.constEnd() ? nullptr : &devices[*it];
}

quint32 NodeModel::readWord(const NodeDevice& dev, const NodeParam& p) const
{
    if (p.bit >= 0 && p.baseIndex >= 0)
        return (dev.params[p.baseIndex].value >> p.bit) & 1u;
    return p.value;
}

void NodeModel::writeWord(NodeDevice& dev, NodeParam& p, quint32 value)
{
    if (p.bit >= 0 && p.baseIndex >= 0) {
        NodeParam& base = dev.params[p.baseIndex];
        const quint32 mask = 1u << p.bit;
        base.value = (value & 1u) ? (base.value | mask) : (base.value & ~mask);
        base.addSample(base.value);
        return;
    }
    p.value = value;
    p.addSample(value);
}

void NodeModel::writeBytes(NodeDevice& dev, NodeParam& p, const QByteArray& bytes)
{
    // The TDM-over-IP board takes a test number in test_select, runs that self-test and from then on
    // reports its status there: the test in hand and its error counters, which a sound board never
    // moves.
    if (dev.className == QLatin1String("tdmip_tdm") && p.name == QLatin1String("test_select")) {
        bool ok = false;
        const uint test = QByteArray(bytes).replace('\0', "").trimmed().toUInt(&ok, 10);
        if (ok) {
            static const char* const kCounters[4] = {"packets", "e1", "frames", "bytes"};
            QByteArray status = "Current test num: " + QByteArray::number(test);
            for (const char* counter : kCounters) {
                const QRegularExpression rx(
                    QStringLiteral("%1 mixed errs: (\\d+)").arg(QLatin1String(counter)));
                const QRegularExpressionMatch m = rx.match(QString::fromLatin1(p.bytes));
                status += ' ' + QByteArray(counter) +
                          " mixed errs: " + (m.hasMatch() ? m.captured(1).toLatin1() : QByteArray("0"));
            }
            p.bytes = status;
            return;
        }
    }
    // The DSLAM box takes "+ name fields..." and "- name" on its profile lists, and "clear" on a
    // profile's clearing parameter. The profile devices change once the whole frame is taken.
    if ((dev.className == QLatin1String("vmt") && (bytes.startsWith("+ ") || bytes.startsWith("- "))) ||
        p.name.startsWith(QLatin1String("destroy_all_profile_")))
        m_listCommands.append(ListCommand{dev.name, p.name, QByteArray(bytes).replace('\0', "")});
    p.bytes = bytes;
}

namespace
{
struct ProfileList {
    const char* command;
    const char* clearParam;
    const char* profileClass;
    const char* nameParam;
    QStringList fields; // after the name
};
const ProfileList kProfileLists[] = {
    {"dslam_vlan_add",
     "destroy_all_profile_vlan",
     "vmt_profile_vlan",
     "profile_vlan_name",
     {QStringLiteral("profile_vlan_id"), QStringLiteral("profile_vlan_prio")}},
    {"dslam_portqos_add",
     "destroy_all_profile_portqos",
     "vmt_profile_portqos",
     "profile_portqos_name",
     {QStringLiteral("profile_portqos_prio0"), QStringLiteral("profile_portqos_prio1"),
      QStringLiteral("profile_portqos_prio2")}},
};

QByteArray nameOf(NodeDevice& d, const char* nameParam)
{
    const NodeParam* name = d.param(QLatin1String(nameParam));
    return name ? QByteArray(name->bytes).replace('\0', "") : QByteArray();
}
} // namespace

QList<QByteArray> NodeModel::settle()
{
    QList<QByteArray> notices;
    const QVector<ListCommand> commands = m_listCommands;
    m_listCommands.clear();
    for (const ListCommand& c : commands) {
        for (const ProfileList& list : kProfileLists) {
            const QString cls = QLatin1String(list.profileClass);
            if (c.param == QLatin1String(list.clearParam)) {
                if (!c.device.startsWith(cls) || c.bytes != "clear")
                    continue;
                // Every profile of the list goes but the box's own "default".
                QStringList gone;
                for (NodeDevice& d : devices)
                    if (d.className == cls && nameOf(d, list.nameParam) != "default")
                        gone << d.name;
                for (const QString& name : std::as_const(gone))
                    notices << removeDevice(name);
                SimLog::write(QStringLiteral("%1 profiles cleared: %2").arg(cls).arg(gone.size()));
                continue;
            }
            if (c.param != QLatin1String(list.command))
                continue;
            const QList<QByteArray> words = c.bytes.mid(2).split(' ');
            if (c.bytes.startsWith("- ")) {
                // The first profile of that name, as the box keeps them.
                for (NodeDevice& d : devices)
                    if (d.className == cls && nameOf(d, list.nameParam) == c.bytes.mid(2)) {
                        SimLog::write(QStringLiteral("profile %1 removed").arg(d.name));
                        notices << removeDevice(d.name);
                        break;
                    }
                continue;
            }
            if (words.size() != list.fields.size() + 1 || words.at(0).isEmpty() ||
                !m_prototypes.contains(cls)) {
                SimLog::write(
                    QStringLiteral("'%1' does not fit %2; ignored").arg(QString::fromLatin1(c.bytes), cls));
                continue;
            }
            // A name the list already holds makes a second record: the box does not look.
            NodeDevice profile = m_prototypes.value(cls);
            int tag = 0;
            while (tag < 256 && device(deviceName(cls, tag, profile.baseTag)))
                ++tag;
            if (tag == 256)
                continue;
            profile.tag = tag;
            profile.name = deviceName(cls, tag, profile.baseTag);
            profile.code = m_nextCode++;
            if (NodeParam* name = profile.param(QLatin1String(list.nameParam)))
                name->bytes = words.at(0);
            for (int i = 0; i < list.fields.size(); ++i)
                if (NodeParam* field = profile.param(list.fields.at(i)))
                    writeWord(profile, *field, words.at(i + 1).toUInt());
            SimLog::write(
                QStringLiteral("profile %1 made: %2").arg(profile.name, QString::fromLatin1(c.bytes)));
            m_byName.insert(profile.name, int(devices.size()));
            m_byCode.insert(profile.code, int(devices.size()));
            devices.append(profile);
            notices << cls.toLatin1() + '+' +
                           QByteArray::number((profile.baseTag << 8) | tag, 16).rightJustified(4, '0') + ',' +
                           QByteArray::number(profile.code, 16).toUpper();
        }
    }
    return notices;
}

QByteArray NodeModel::removeDevice(const QString& name)
{
    const auto it = m_byName.constFind(name);
    if (it == m_byName.constEnd())
        return QByteArray();
    const NodeDevice& dev = devices.at(*it);
    const QByteArray notice = dev.className.toLatin1() + '-' +
                              QByteArray::number((dev.baseTag << 8) | dev.tag, 16).rightJustified(4, '0');
    devices.remove(*it);
    m_byName.clear();
    m_byCode.clear();
    for (int i = 0; i < devices.size(); ++i) {
        m_byName.insert(devices.at(i).name, i);
        m_byCode.insert(devices.at(i).code, i);
    }
    return notice;
}

namespace
{

// "name=value" words after a device item; a value with blanks is written in double quotes.
bool parseValues(const QString& text, QVector<QPair<QString, QString>>* out)
{
    int i = 0;
    const int n = int(text.size());
    while (true) {
        while (i < n && text.at(i).isSpace())
            ++i;
        if (i >= n)
            return true;
        const int eq = text.indexOf(QLatin1Char('='), i);
        if (eq <= i)
            return false;
        const QString name = text.mid(i, eq - i);
        if (name.contains(QRegularExpression(QStringLiteral("\\s"))))
            return false;
        i = eq + 1;
        QString value;
        if (i < n && text.at(i) == QLatin1Char('"')) {
            const int close = text.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                return false;
            value = text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const int start = i;
            while (i < n && !text.at(i).isSpace())
                ++i;
            value = text.mid(start, i - start);
        }
        out->append({name, value});
    }
}

// A value's rule from the instance: {t} is the tag, {t+N} and {t-N} the tag plus or minus N,
// {tx} the tag in two hex digits, {b} the base tag.
QString instanceValue(QString text, int tag, int baseTag)
{
    static const QRegularExpression plus(QStringLiteral("\\{t([+-][0-9]+)\\}"));
    for (QRegularExpressionMatch m = plus.match(text); m.hasMatch(); m = plus.match(text))
        text.replace(m.capturedStart(), m.capturedLength(), QString::number(tag + m.captured(1).toInt()));
    text.replace(QStringLiteral("{tx}"), QStringLiteral("%1").arg(tag, 2, 16, QLatin1Char('0')).toUpper());
    text.replace(QStringLiteral("{t}"), QString::number(tag));
    text.replace(QStringLiteral("{b}"), QString::number(baseTag));
    return text;
}

} // namespace

bool NodeModel::parseDeviceList(const QString& text, QVector<DeviceEntry>* out, QString* error)
{
    static const QRegularExpression item(QStringLiteral("^([^@\\s]+)@([0-9.]+)-([0-9.]+)(\\s.*)?$"));
    // A comment runs to the end of its line, separators in it included.
    QStringList items;
    for (QString line : text.split(QLatin1Char('\n'))) {
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        items += line.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
    }
    for (QString line : items) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const QRegularExpressionMatch m = item.match(line);
        int t0 = 0, t1 = 0, b0 = 0, b1 = 0;
        QVector<QPair<QString, QString>> values;
        if (!m.hasMatch() || !parseRange(m.captured(2), &t0, &t1) || !parseRange(m.captured(3), &b0, &b1) ||
            !parseValues(m.captured(4), &values)) {
            *error = QStringLiteral("bad device item '%1' (CLASS@TAG-BASETAG [param=value ...], numbers "
                                    "0..255, TAG may be A..B)")
                         .arg(line);
            return false;
        }
        for (int b = b0; b <= b1; ++b)
            for (int t = t0; t <= t1; ++t) {
                DeviceEntry e{m.captured(1), t, b};
                for (const auto& v : values)
                    e.values.append({v.first, instanceValue(v.second, t, b)});
                out->append(e);
            }
    }
    return true;
}

bool NodeModel::addDevice(const ClassDb& classes, const DeviceEntry& entry, const NodeOptions& options,
                          QString* error)
{
    const DeviceClass* cls = classes.deviceClassMap.value(entry.className, nullptr);
    if (!cls) {
        *error = QStringLiteral("class '%1' is not in the class folder").arg(entry.className);
        return false;
    }
    NodeDevice dev;
    dev.className = cls->name;
    dev.interfaceName = cls->interfaceName;
    dev.tag = entry.tag;
    dev.baseTag = entry.baseTag;
    dev.name = deviceName(cls->name, entry.tag, entry.baseTag);
    dev.parentText = entry.parentText;
    dev.outerType = entry.outerType;
    dev.outerNumber = entry.outerNumber;
    dev.announced = entry.announced;
    // Boards of the JSON-based protocol repeat the names of their interfaces; the path is the key.
    if (!dev.outerType.isEmpty())
        dev.name += QStringLiteral("/%1_%2").arg(dev.outerType).arg(dev.outerNumber);
    dev.system = cls->name == kSystemClass;
    if (m_byName.contains(dev.name)) {
        *error = QStringLiteral("device '%1' is listed twice").arg(dev.name);
        return false;
    }
    // The system device keeps code 0; the others count on from 1 in list order.
    dev.code = dev.system ? 0 : int(devices.size());

    int nextCode = dev.system ? 0 : 1;
    for (const ParamClass* pc : cls->paramClasses) {
        if (pc->isVirtual)
            continue;
        const int dim = qMax(1, pc->dim);
        for (int i = 0; i < dim; ++i) {
            NodeParam p;
            p.name = dim == 1 ? pc->name : QStringLiteral("%1_%2").arg(pc->name).arg(i);
            p.className = pc->name;
            p.type = pc->type;
            p.code = nextCode++;
            if (!pc->baseName.isEmpty() && pc->bit >= 0) {
                p.bit = pc->bit + i;
                p.baseName = pc->baseName;
            }
            if (p.isNumeric()) {
                p.value = pc->hasDefValue ? pc->defValue : 0;
                p.addSample(p.value);
            } else if (p.type == Vexo::FILE) {
                p.bytes = m_initialFile;
            } else {
                p.bytes = pc->defBytes;
            }
            p.statistical = p.bit < 0 && p.isNumeric() &&
                            (options.statParams.contains(pc->name) || options.statParams.contains(p.name));
            p.errorCode = options.errorParams.value(p.name, options.errorParams.value(pc->name, 0));
            dev.byName.insert(p.name, int(dev.params.size()));
            dev.byCode.insert(p.code, int(dev.params.size()));
            dev.params.append(p);
        }
        // An array answers to its plain name as well, unless a single parameter has that name.
        if (dim > 1 && !dev.byName.contains(pc->name))
            dev.byName.insert(pc->name, int(dev.params.size()) - dim);
        if (nextCode > kParamCodeLimit) {
            *error = QStringLiteral("class '%1' has too many parameters").arg(cls->name);
            return false;
        }
    }
    // Bit parameters find their base word by its name; a bit beyond the word is read as 0.
    for (NodeParam& p : dev.params) {
        if (p.bit < 0)
            continue;
        const int base = dev.byName.value(p.baseName, -1);
        if (base < 0 || p.bit > 31) {
            SimLog::write(
                QStringLiteral("bit parameter '%1' of '%2' has no usable base word").arg(p.name, dev.name));
            p.bit = -1;
            continue;
        }
        p.baseIndex = base;
    }
    for (const auto& v : entry.values) {
        const int index = dev.byName.value(v.first, -1);
        if (index < 0) {
            *error = QStringLiteral("device '%1' has no parameter '%2'").arg(dev.name, v.first);
            return false;
        }
        NodeParam& p = dev.params[index];
        quint32 word = 0;
        QByteArray bytes;
        const bool emptyText = p.type == Vexo::ASCIIZ && v.second.isEmpty();
        if (p.bit >= 0 || p.type == Vexo::FILE ||
            (!emptyText && !imageToParamType(v.second, p.type, &word, &bytes))) {
            *error = QStringLiteral("bad value '%1' for '%2' of '%3'").arg(v.second, v.first, dev.name);
            return false;
        }
        if (p.isNumeric()) {
            p.statCount = p.statSum = p.statSquareSum = p.statMin = p.statMax = 0;
            p.value = word;
            p.addSample(word);
        } else {
            p.bytes = bytes;
        }
    }
    m_byName.insert(dev.name, int(devices.size()));
    m_byCode.insert(dev.code, int(devices.size()));
    m_nextCode = qMax(m_nextCode, dev.code + 1);
    if (!m_prototypes.contains(dev.className))
        m_prototypes.insert(dev.className, dev);
    devices.append(dev);
    return true;
}

void NodeModel::expandJsonBoards(const ClassDb& classes, QVector<DeviceEntry>* entries)
{
    // A 2SHDSL_2E1 board carries two E1 framers and two SHDSL lines of sixteen interfaces each.
    const QString board = QStringLiteral("2SHDSL_2E1");
    QVector<DeviceEntry> out;
    for (const DeviceEntry& s : *entries) {
        out.append(s);
        if (s.className != board)
            continue;
        const int b = s.tag;
        for (int t = 0; t < 2; ++t)
            out.append(DeviceEntry{QStringLiteral("PCM30"), t, b, board});
        for (int line = 0; line < 2; ++line) {
            out.append(DeviceEntry{QStringLiteral("SHDSL"), line, b, board});
            for (int k = 0; k < 16; ++k)
                out.append(DeviceEntry{QStringLiteral("SOC_IF"), k, line, QStringLiteral("SHDSL"), board, b});
        }
    }
    // Interfaces whose class the folder lacks are left out, as the client leaves them out.
    entries->clear();
    for (const DeviceEntry& s : out)
        if (s.announced || classes.deviceClassMap.contains(s.className))
            entries->append(s);
}

bool NodeModel::build(const ClassDb& classes, const NodeOptions& options, QString* error)
{
    for (const QString& path : options.serveFiles) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("can't open '%1': %2").arg(path, f.errorString());
            return false;
        }
        const QByteArray name = QFileInfo(path).fileName().toUtf8();
        files.insert(name, f.readAll());
        if (m_initialFile.isEmpty())
            m_initialFile = name;
    }

    if (!addDevice(classes, DeviceEntry{kSystemClass, 0, 0}, options, error))
        return false;

    const bool json = options.mode == NodeOptions::Json;
    QVector<DeviceEntry> entries;
    if (options.devices.isEmpty()) {
        static const QStringList kBoardParts = {QStringLiteral("PCM30"), QStringLiteral("SHDSL"),
                                                QStringLiteral("SOC_IF")};
        int nextTag = 1;
        for (const DeviceClass* cls : classes.deviceClasses) {
            if (cls->name == kSystemClass)
                continue;
            const bool jsonClass = cls->interfaceName == kJsonInterface;
            if (json ? !jsonClass : (jsonClass || cls->interfaceName == kSnmpInterface))
                continue;
            if (json) {
                // One board of each class the host announces, each under a tag of its own.
                if (!kBoardParts.contains(cls->name))
                    entries.append(DeviceEntry{cls->name, nextTag++, 0});
                continue;
            }
            entries.append(DeviceEntry{cls->name, 0, 0});
            entries.append(DeviceEntry{cls->name, 1, 0});
        }
    } else {
        QString text = options.devices;
        QFile f(options.devices);
        if (QFileInfo(options.devices).isFile()) {
            if (!f.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("can't open '%1': %2").arg(options.devices, f.errorString());
                return false;
            }
            text = QString::fromUtf8(f.readAll());
        }
        if (!parseDeviceList(text, &entries, error))
            return false;
    }
    if (json) {
        // Listed devices are the announced ones, at the top level.
        for (DeviceEntry& s : entries) {
            if (s.baseTag != 0) {
                *error = QStringLiteral("announced device '%1' needs base tag 0").arg(s.className);
                return false;
            }
            s.announced = true;
        }
        expandJsonBoards(classes, &entries);
    }
    for (const DeviceEntry& s : entries) {
        if (s.className == kSystemClass)
            continue;
        if (!addDevice(classes, s, options, error))
            return false;
    }
    if (devices.size() > 0xFFFF) {
        *error = QStringLiteral("too many devices");
        return false;
    }
    return true;
}
