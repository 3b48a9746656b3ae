#pragma once

#include <QMessageBox>

namespace kit
{

// A modal message box as QMessageBox's static functions show it, at least as wide as its title
// beside the title bar's icon and buttons: a box sized to a short text would leave the window
// manager to cut a longer title, as Russian titles often are.
QMessageBox::StandardButton showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
// The same width rule for a box made by its caller.
void fitTitle(QMessageBox& box);

} // namespace kit
