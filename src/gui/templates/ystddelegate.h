#pragma once

#include <QItemDelegate>

class ParamClass;
class QDoubleSpinBox;

// Edits and paints the value cell of an action table. The editor follows the value editor kind
// of the cell (Qt::UserRole + 2) and the parameter class (Qt::UserRole + 3); a leading marker
// ('-', '+' or '@') is kept out of line editors and put back on commit.
class YStdDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    enum EditorKind { SpinBox = 0, ValueNames = 1, LineEdit = 2, FileChooser = 3 };
    static const int KindRole = Qt::UserRole + 2;
    static const int ClassRole = Qt::UserRole + 3;

    explicit YStdDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // count digits, digit i = bit i of value; bits from 32 on read as 0.
    static QString intToBinaryStr(unsigned long value, int count);
    // Sum of 1 << i over the '1' digits (the first 32 only), as a signed 32-bit int.
    static int binaryStrToInt(const QString& text);

    // Length of the leading marker of a value text (0 or 1). The minus of a number of a numeric
    // parameter is its sign, not a marker.
    static int markerLength(const QString& text, const ParamClass* pc);
    static QString withoutMarker(const QString& text, const ParamClass* pc);
    // The commit rule of a line editor: the marker of old comes back when both texts are longer
    // than two characters.
    static QString withMarkerOf(const QString& typed, const QString& old, const ParamClass* pc);
    // The line editor's text under a bit-string mask as the decimal value it stands for.
    static QString maskedTextToValue(const QString& typed);
    static QString bitMask(int dim);
    // A decimal text as a 32-bit word (negative numbers as two's complement); 0 when not one.
    static quint32 decimalWord(const QString& text, bool* ok = nullptr);
    static ParamClass* paramClassOf(const QModelIndex& index);

    // The editor of a parameter with limits. Its limits and step are the class's words read by
    // the type (FLOAT as a float, INT signed, the rest unsigned), so every value of the range can
    // be typed; only FLOAT has decimals. The value goes in and comes out as the template's text.
    static QDoubleSpinBox* createNumberEditor(const ParamClass* pc, QWidget* parent);
    static void setNumberEditorText(QDoubleSpinBox* spin, const QString& text);
    static QString numberEditorText(QDoubleSpinBox* spin);

private slots:
    void getFile();

private:
    mutable int m_iKind = LineEdit;
};
