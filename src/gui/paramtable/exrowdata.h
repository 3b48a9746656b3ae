#pragma once

#include "passportdata.h"

#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVector>

class Adapter;
class DeviceDb;
class Engine;
class ParamCore;
class QMenu;
class QStandardItemModel;
class QTreeWidgetItem;

// Controller of one row of the parameter table: a device row or a parameter row.
// Every row hears the shared delegate and view signals and acts on its own row only.
class ExRowData : public QObject
{
    Q_OBJECT
public:
    enum Column {
        EnableCol = 0,
        NameCol = 1,
        AutoReadCol = 2,
        ClockCol = 3,
        ReadValueCol = 4,
        ReadButtonCol = 5,
        WriteValueCol = 6,
        WriteButtonCol = 7
    };

    explicit ExRowData(QObject* parent = nullptr);
    ~ExRowData() override;

    QString m_sDevName;
    QString m_sParamName;
    DeviceDb* m_pDeviceDb = nullptr;
    Adapter* m_pAdapter = nullptr;
    int m_iAgentIndex = -1;
    bool m_bServiceDevice = false;
    QTreeWidgetItem* m_pTreeItem = nullptr;
    int m_iRow = -1;
    ExRowData* m_pDeviceRow = nullptr;
    QVector<ExRowData*> m_vParamRows;
    QStandardItemModel* m_pModel = nullptr;
    PassportData m_passportData;
    bool m_bHidden = false;
    QStringList m_lMemorized;
    bool m_bWritePaletteChanged = false;
    // The connection the row writes through; a write is refused while it is down (null: no check).
    QPointer<Engine> m_pEngine;

    bool isDeviceRow() const { return m_pDeviceRow == nullptr; }
    // The parameter row carries an auto-read switch (readable, not FILE, not on the system device).
    bool hasAutoReadSwitch() const;

    void print(const ParamCore* core);
    void printMessageAsReadValue(const QString& text);
    // A file transfer's progress, also on a row that cannot be read.
    void printTransferMessage(const QString& text);
    void printWriteValue(const ParamCore* core, unsigned int value);
    void printWriteValue(const ParamCore* core, const QByteArray& bytes, const QString& text);
    void printDefaultValue();
    void printWriteFileName(const ParamCore* core, const QString& name);
    void restoreWriteTextPalette();
    void convertWriteBlank();

    // Menu actions, reachable without running the menus.
    void clearValue();
    void clearAllValues();
    void setTransform(bool on);
    void setRadix(int radix);
    void memorize();
    // The context menus of the read-value and write-value cells, each entry connected to its
    // effect; null on a row without the parameter. The caller runs and deletes the menu.
    QMenu* createReadMenu();
    QMenu* createWriteMenu();

public slots:
    void slotDeviceEnabledToggled(bool checked, QModelIndex index);
    void slotAllAutoReadToggled(bool checked, QModelIndex index);
    void slotAutoReadToggled(bool checked, QModelIndex index);
    void slotLinkActivated(QModelIndex index);
    void slotReadContextMenuRequested(const QPoint& pos);
    void slotReadQuery(QModelIndex index);
    void slotWriteContextMenuRequested(const QPoint& pos);
    void slotReturnPressed(const QModelIndex& index);
    void slotWriteTextChanged(const QString& text, const QModelIndex& index);
    void slotWriteQuery(QModelIndex index);

signals:
    void signalUpdate(ExRowData* row);

private:
    bool ownRow(const QModelIndex& index, int column = -1) const;
    const ParamCore* core() const;
    QString cellText(int column) const;
    void setCell(int column, const QVariant& value, int role);
    void setSwitchState(int flags);
    int switchFlags() const;

    // A float typed with "." or ",", whatever the locale.
    static float decimalFloat(const QString& text, bool* ok);
    // Parses a numeric text by type and transform; *refused gets the log text on failure.
    bool parseNumeric(const ParamCore* core, const QString& text, bool typing, quint32& word,
                      QString* refusal) const;
    bool belowMin(const ParamCore* core, quint32 word) const;
    bool aboveMax(const ParamCore* core, quint32 word) const;

    void writeNumericQuery(const ParamCore* core);
    void writeUIntQuery(const ParamCore* core);
    void writeIntQuery(const ParamCore* core);
    void writeFloatQuery(const ParamCore* core);
    void writeAsciizQuery(const ParamCore* core);
    void writeByteArrayQuery(const ParamCore* core);
    void writeFileQuery(const ParamCore* core);
    bool hostTakesWrites(const ParamCore* core);
    void writeRefused(const ParamCore* core);
    void showWrittenText();

    QString limitText(const ParamCore* core, quint32 word) const;
    QString defaultText(const ParamCore* core) const;

    void showDumpViewer();
    void showDumpEditor();
    void selectFileToWrite();
    void logError(const QString& text) const;

    // What the write cell showed when the kernel last announced a write (or the default): a
    // refused write puts it back, so the cell never looks written when it was not.
    QString m_sWrittenText;
};
