#pragma once

#include <QDialog>
#include <QPalette>

class PassportData;
class Param;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTextEdit;
class QWidget;

// Property sheet of one parameter; also edits the display settings of its table row.
class Passport : public QDialog
{
    Q_OBJECT
public:
    explicit Passport(QWidget* parent = nullptr);

    // Fills the sheet; data belongs to the caller and must outlive the dialog.
    void assignPassportData(PassportData* data);
    // True when the last accepted "Ok" changed radix, transform, scale, offset or period.
    bool isDataChanged() const { return m_bChanged; }

public slots:
    void slotClose();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The settings as they were when the sheet was filled.
    struct EditedData {
        int iRadix = 10;
        bool bScaled = false;
        float fScale = 1.0f;
        float fOffset = 0.0f;
        int iPeriod = 5;
    };

    void addRow(const QString& property, const QString& value);
    void addRow(const QString& property, QWidget* editor);
    QLineEdit* createLineEdit(const QString& text);
    QComboBox* createComboBox(const QStringList& items);
    void refuse(QLineEdit* editor);
    bool readFloat(QLineEdit* editor, float& value);
    QString valueText(const Param* param, quint32 word, const QByteArray& bytes) const;
    QString lastReadFileText(const Param* param) const;

    PassportData* m_pData = nullptr;
    EditedData m_edited;
    bool m_bChanged = false;
    QSplitter* m_pSplitter = nullptr;
    QLabel* m_pNameLabel = nullptr;
    QTextEdit* m_pInfoText = nullptr;
    QPushButton* m_pOkButton = nullptr;
    QTableWidget* m_pTable = nullptr;
    QPalette m_tablePalette;
    QPalette m_editorPalette;
    QPalette m_errorPalette;
    QPalette m_ownPalette; // the table's own palette as taken at construction
    QLineEdit* m_pPeriodEdit = nullptr;
    QComboBox* m_pRadixBox = nullptr;
    QComboBox* m_pTransformBox = nullptr;
    QLineEdit* m_pScaleEdit = nullptr;
    QLineEdit* m_pOffsetEdit = nullptr;
};
