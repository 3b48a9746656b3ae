#include "application.h"

#include "abstractlog.h"
#include "alarminfo.h"
#include "classdb.h"
#include "enginebox.h"
#include "hostgraph.h"
#include "hosttypedb.h"
#include "log.h"
#include "protocolmanager.h"
#include "share.h"
#include "utils.h"
#include "usercapabilities.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QJSEngine>
#include <QLabel>
#include <QLockFile>
#include <QSettings>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>

QHelpEngineCore* Application::m_helpEngine = nullptr;
int Application::s_helpLockWaitMs = 10000;

namespace
{
template <typename T> void deleteSingleton(T*& pointer)
{
    T* object = pointer;
    pointer = nullptr;
    delete object;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt 6 keeps no process-wide codec for translations or C strings: translations are read from
    // .qm files, sources are UTF-8, protocol texts are converted as Latin-1 where they are made,
    // and the host-name codec of "-enc" is applied by the command-line reader.
    share::command_line_options();
    share::global_init();
    // Settings hold password digests and custom variables: their folder (the user's config folder
    // too, when there is none yet) is made for the owner alone before any settings are written.
    utils::makeOwnerOnlyFolder(QFileInfo(utils::settingsFilePath(QStringLiteral("vexo_client"))).absolutePath());

    installEventFilter(this);
    initHelpSubsystem();

    // The translators are installed after this object exists; the text follows them (eventFilter).
    m_pWhatHappenedAction =
        new QAction(QIcon(QStringLiteral(":/images/images/what's_this.png")), tr("&What's happened?"), this);
    m_pWhatHappenedAction->setShortcut(Qt::Key_F2);
    connect(m_pWhatHappenedAction, &QAction::triggered, this, &Application::whatHappenedActionTriggered);

    m_pAlarmToolTip = new QLabel;
    m_pAlarmToolTip->setWindowFlags(Qt::ToolTip);
    m_pAlarmToolTip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pAlarmToolTip->setLineWidth(2);
    m_pAlarmToolTip->hide();
}

Application::~Application()
{
    delete m_pAlarmToolTip;
    deleteKernelSingletons();
    deleteSingleton(m_helpEngine);
}

void Application::createKernelSingletons()
{
    share::pLog = new Log(this);
    share::scriptEngine = new QJSEngine(this);
    share::hostTypeDb = new HostTypeDb(this);
    share::classDb = new ClassDb(this);
    share::protocolManager = new ProtocolManager(this);
    share::protocolManager->loadPlugins(share::protocolsPath);
    share::engineBox = new EngineBox(this);
}

void Application::deleteKernelSingletons()
{
    // While the application still stands, in the reverse order of creation; the log goes last,
    // and nobody finds a pointer to an object that is gone.
    deleteSingleton(share::hostGraph);
    deleteSingleton(share::engineBox);
    deleteSingleton(share::protocolManager);
    deleteSingleton(share::classDb);
    deleteSingleton(share::hostTypeDb);
    deleteSingleton(share::scriptEngine);
    deleteSingleton(share::pLog);
}

void Application::initHelpSubsystem()
{
    const QString collection = share::docPath + QStringLiteral("/vexo_help_collection.qhc");
    const QString documentation = share::docPath + QStringLiteral("/vexo-client-doc.qch");

    delete m_helpEngine;
    // A collection that can neither be opened nor created makes the help engine drop its database
    // connection while still using it (a warning at every start); such a start gets an engine
    // without collection, whose pages come back empty.
    const QFileInfo collectionFile(collection);
    const bool usable = collectionFile.exists() || QFileInfo(collectionFile.absolutePath()).isWritable();
    // Clients started together would each find the documentation unregistered and each add it:
    // the collection then names it twice and no later registration takes. One start at a time
    // looks and registers; a start that cannot have the lock in time leaves the collection as it is.
    QLockFile lock(collectionFile.absoluteFilePath() + QStringLiteral(".lock"));
    const bool locked = usable && lock.tryLock(s_helpLockWaitMs);
    m_helpEngine = new QHelpEngineCore(usable ? collectionFile.absoluteFilePath() : QString());
    m_helpEngine->setupData();
    // Registered once per build: again only when the collection names another file or names it
    // twice, or the documentation is newer than the collection (registering writes and syncs the
    // database).
    const QFileInfo documentationFile(documentation);
    const QString ns = QHelpEngineCore::namespaceName(documentation);
    const bool current = !ns.isEmpty() && m_helpEngine->registeredDocumentations().count(ns) == 1 &&
                         QFileInfo(m_helpEngine->documentationFileName(ns)).absoluteFilePath() ==
                             documentationFile.absoluteFilePath() &&
                         collectionFile.exists() &&
                         documentationFile.lastModified() <= QFileInfo(collection).lastModified();
    if (current || !locked)
        return;
    for (int copies = 0; !ns.isEmpty() && copies < 16 && m_helpEngine->registeredDocumentations().contains(ns);
         ++copies)
        if (!m_helpEngine->unregisterDocumentation(ns))
            break;
    m_helpEngine->registerDocumentation(documentationFile.absoluteFilePath());
}

QHelpEngineCore* Application::helpEngineCore()
{
    return m_helpEngine;
}

void Application::whatHappenedActionTriggered()
{
    setWhatHappenedMode(!m_bWhatHappenedMode);
}

void Application::setWhatHappenedMode(bool on)
{
    if (on == m_bWhatHappenedMode)
        return;
    m_bWhatHappenedMode = on;
    // One override cursor while the mode is on; leaving the mode gives the widgets their own back.
    if (on)
        setOverrideCursor(Qt::WhatsThisCursor);
    else
        restoreOverrideCursor();
}

bool Application::eventFilter(QObject* object, QEvent* event)
{
    if (object == this && event->type() == QEvent::LanguageChange && m_pWhatHappenedAction)
        m_pWhatHappenedAction->setText(tr("&What's happened?"));
    if (event->type() != QEvent::MouseButtonPress)
        return QApplication::eventFilter(object, event);
    if (!m_bWhatHappenedMode)
        return false;

    const QPoint pos = QCursor::pos();
    if (QWidget* widget = widgetAt(pos)) {
        if (const AlarmInfo* indicator = dynamic_cast<const AlarmInfo*>(widget)) {
            m_pAlarmToolTip->setText(indicator->getCurrentAlarmInfo(m_helpEngine));
            m_pAlarmToolTip->adjustSize();
            m_pAlarmToolTip->move(pos + QPoint(15, 15));
            m_pAlarmToolTip->show();
            QTimer::singleShot(5000, m_pAlarmToolTip, &QWidget::hide);
        }
    }
    setWhatHappenedMode(false);
    return true;
}

bool Application::isSingleHostRequest(const QString& url, const QString& name, const QString& type,
                                      const HostTypeDb* hostTypes)
{
    if (url.isEmpty() || name.isEmpty())
        return false;
    if (!hostTypes || !hostTypes->getHostType(type))
        return false;
    static const QRegularExpression dottedAddress(QStringLiteral(
        "([0-9]{1,2}|1[0-9]{1,2}|2[0-4][0-9]|25[0-5])\\.([0-9]{1,2}|1[0-9]{1,2}|2[0-4][0-9]|25[0-5])\\."
        "([0-9]{1,2}|1[0-9]{1,2}|2[0-4][0-9]|25[0-5])\\.([0-9]{1,2}|1[0-9]{1,2}|2[0-4][0-9]|25[0-5])"));
    return dottedAddress.match(url).hasMatch();
}

QString Application::userKeyForType(const QString& userType, const UserCapabilities* capabilities)
{
    if (userType == QLatin1String("admin"))
        return UserCapabilities::administratorKey();

    static const struct {
        const char* type;
        const char* name;
    } listed[] = {
        {"engineer", QT_TRANSLATE_NOOP("QObject", "Engineer")},
        {"service_engineer", QT_TRANSLATE_NOOP("QObject", "Service engineer")},
        {"operator", QT_TRANSLATE_NOOP("QObject", "Operator")},
    };
    if (!capabilities)
        return QString();
    for (const auto& entry : listed) {
        if (userType != QLatin1String(entry.type))
            continue;
        // User lists name their users in the interface language, in English, or by the
        // command-line word itself; the first name the lists hold is the user.
        const QString candidates[] = {QCoreApplication::translate("QObject", entry.name),
                                      QLatin1String(entry.name), userType};
        for (const QString& key : candidates) {
            if (capabilities->m_mapPermissions.contains(key))
                return key;
        }
    }
    return QString();
}
