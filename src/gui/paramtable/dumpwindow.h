#pragma once

#include <QByteArray>
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;

// Shows bytes as a hexadecimal dump, a character dump or text; in editor mode the edited
// text is taken back as bytes by "Ok".
class DumpWindow : public QDialog
{
    Q_OBJECT
public:
    enum ViewMode { HexMode = 0, CharMode = 1, TextMode = 2 };

    // Files larger than this are offered truncated.
    static const int MaxFileSize = 1024;

    explicit DumpWindow(QWidget* parent = nullptr);

    void setViewerMode();
    void setEditorMode();
    void setViewMode(DumpWindow::ViewMode mode);
    void setData(const QByteArray& data);
    // The bytes shown; after an accepted edit, the bytes taken back.
    QByteArray* getDataPointer() { return &m_data; }

    // Selects the character at column of line (a block of the editor's document).
    void errorInEditText(int line, int column);

public slots:
    void slotHexToggled(bool checked);
    void slotCharToggled(bool checked);
    void slotTextToggled(bool checked);
    void slot16xDumpToggled(bool checked);
    void slotOkClicked();
    void slotLoadFile();
    void slotClear();

private:
    void createGui();
    void showData();
    QTextEdit* currentBox() const;
    // Parses the dump in the editor; false with the error's place when it breaks the form.
    bool parseDump(QByteArray& out, int& errorLine, int& errorColumn) const;

    ViewMode m_viewMode = HexMode;
    bool m_b16x = true;
    QStackedWidget* m_pStack = nullptr;
    QTextEdit* m_pViewerBox = nullptr;
    QTextEdit* m_pEditorBox = nullptr;
    QPushButton* m_pOkButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QPushButton* m_pLoadButton = nullptr;
    QPushButton* m_pClearButton = nullptr;
    QRadioButton* m_pHexRadio = nullptr;
    QRadioButton* m_pCharRadio = nullptr;
    QRadioButton* m_pTextRadio = nullptr;
    QGroupBox* m_pWidthGroup = nullptr;
    QRadioButton* m_p8xRadio = nullptr;
    QRadioButton* m_p16xRadio = nullptr;
    QLabel* m_pSizeLabel = nullptr;
    bool m_bViewer = true;
    QByteArray m_data;
};
