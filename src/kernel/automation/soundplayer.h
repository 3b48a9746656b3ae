#pragma once

#include "kernel_global.h"

#include <QString>

class QObject;

// Plays alarm sounds. The event monitor plays through one of these, so tests can record what
// would be heard instead of opening an audio device.
class VEXO_KERNEL_EXPORT SoundPlayer
{
public:
    virtual ~SoundPlayer();

    // Starts playing the file and returns at once; an empty or missing file plays nothing.
    virtual void play(const QString& path) = 0;

    // The player over QSoundEffect; the returned object belongs to the caller.
    static SoundPlayer* createDefault();
};
