#pragma once

#include <QTreeWidget>

namespace board
{

class LogPropertyDelegate;

// The log viewer's options tree: items labelled with one of the radio labels behave as radio
// buttons among their siblings, all others as check boxes.
class TreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TreeWidget(QWidget* parent = nullptr);

    LogPropertyDelegate* delegate;
};

} // namespace board
