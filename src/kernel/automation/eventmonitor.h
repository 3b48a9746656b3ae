#pragma once

#include "kernel_global.h"
#include "vexotypes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Param;
class SoundPlayer;

// Turns alarm-level changes into the configured actions, one alarm log line and the level's sound.
class VEXO_KERNEL_EXPORT EventMonitor : public QObject
{
    Q_OBJECT
public:
    explicit EventMonitor(QObject* parent = nullptr);
    ~EventMonitor() override;

    void openTerminal(int key);
    void playSound(Vexo::AlarmType level);
    // True when the message was delivered; the client has no mail or SMS gateway, so never.
    bool sendEmail(const QString& address, const QString& text);
    bool sendSms(const QString& address, const QString& text);

    // The file played for a level: empty for NORM and for values outside the levels.
    static QString soundFileName(int level);

    // Plays through `player` (not owned; null restores the QSoundEffect player).
    void setSoundPlayer(SoundPlayer* player);

signals:
    void signalOpenTerminal(QList<int> keys);

protected slots:
    void stateChanged(const Param* param, int newState, int oldState);

private:
    SoundPlayer* player();

    SoundPlayer* m_pPlayer;                    // the one sounds go to
    std::unique_ptr<SoundPlayer> m_pOwnPlayer; // made on first use when none was set
};
