#include "messagebox.h"

#include <QGridLayout>
#include <QSpacerItem>

namespace kit
{

void fitTitle(QMessageBox& box)
{
    // The title bar's icon and buttons, as the shell's own dialogs reserve them.
    const int titleBarReserve = 160;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + titleBarReserve;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
}

QMessageBox::StandardButton showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    fitTitle(box);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace kit
