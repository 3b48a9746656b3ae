#pragma once

// The Russian locale and the named catalogues installed for one scope, as the client runs.

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <initializer_list>
#include <memory>
#include <vector>

class RussianTexts
{
public:
    // Each name is a catalogue in the resources, e.g. "vexo_kernel_ru".
    explicit RussianTexts(std::initializer_list<const char*> catalogues)
    {
        for (const char* name : catalogues) {
            auto t = std::make_unique<QTranslator>();
            m_loaded = t->load(QStringLiteral(":/i18n/translations/") + QLatin1String(name)) && m_loaded;
            QCoreApplication::installTranslator(t.get());
            m_translators.push_back(std::move(t));
        }
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    ~RussianTexts()
    {
        for (auto it = m_translators.rbegin(); it != m_translators.rend(); ++it)
            QCoreApplication::removeTranslator(it->get());
        QLocale::setDefault(m_locale);
    }
    RussianTexts(const RussianTexts&) = delete;
    RussianTexts& operator=(const RussianTexts&) = delete;

    bool loaded() const { return m_loaded; }

private:
    const QLocale m_locale;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    bool m_loaded = true;
};
