#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers every message box that opens while it lives, noting title and text.
class BoxCatcher
{
public:
    explicit BoxCatcher(QMessageBox::StandardButton answer = QMessageBox::Ok) : m_answer(answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            titles << box->windowTitle();
            texts << box->text();
            QAbstractButton* button = box->button(m_answer);
            if (button)
                button->click();
            else
                box->reject();
        });
        m_timer.start();
    }

    QStringList titles;
    QStringList texts;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};
