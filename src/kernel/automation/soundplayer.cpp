#include "soundplayer.h"

#include <QFileInfo>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

namespace
{

// One effect per file: a level's sound is played again and again, so it is loaded once.
class SoundEffectPlayer : public SoundPlayer
{
public:
    ~SoundEffectPlayer() override { qDeleteAll(m_effects); }

    void play(const QString& path) override
    {
        if (path.isEmpty() || !QFileInfo::exists(path))
            return;
        QSoundEffect*& effect = m_effects[path];
        if (!effect) {
            effect = new QSoundEffect;
            effect->setSource(QUrl::fromLocalFile(path));
        }
        // Playing before the file has loaded starts it as soon as it has.
        effect->play();
    }

private:
    QHash<QString, QSoundEffect*> m_effects;
};

} // namespace

SoundPlayer::~SoundPlayer() = default;

SoundPlayer* SoundPlayer::createDefault()
{
    return new SoundEffectPlayer;
}
