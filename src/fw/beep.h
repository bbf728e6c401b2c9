#pragma once

#include <QString>

namespace fw {

// The system beep: the platform's bell where it has one. Qt's Wayland plugin
// has none, and there the beep would be silent, so wherever the platform is
// not X11 a short tone plays through the program's own sound output instead.
// Like the bell, the tone sounds whatever the program's sound setting is.
void Beep();

namespace testing {
// The name the tone is recorded under among the played sounds.
inline const QString kBeepTone = QStringLiteral("beep");
// Beep takes name for Qt's platform name; an empty name puts Qt's own back.
void setPlatformName(const QString& name);
} // namespace testing

} // namespace fw
