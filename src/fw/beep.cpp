#include "fw/beep.h"

#include "fw/sound.h"
#include "fw/testing.h"

#include <QApplication>
#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw {

namespace {

QString g_platformOverride;

// Qt's X11 plugin rings the bell; its other platform plugins have none.
bool platformHasBell()
{
    const QString platform = g_platformOverride.isEmpty() ? QGuiApplication::platformName() : g_platformOverride;
    return platform == QLatin1String("xcb");
}

// A 150 ms tone at 880 Hz, faded in and out over 10 ms so that it starts and
// ends without a click; 16-bit mono at 22050 Hz, which every output takes.
Sound& tone()
{
    static Sound sound = [] {
        constexpr audio::PcmFormat format{22050, 1, 2};
        constexpr int frames = format.sampleRate * 150 / 1000;
        constexpr int fadeFrames = format.sampleRate * 10 / 1000;
        QByteArray pcm(frames * format.bytesPerSample, Qt::Uninitialized);
        for (int i = 0; i < frames; ++i) {
            const double fade = std::min({1.0, double(i) / fadeFrames, double(frames - 1 - i) / fadeFrames});
            const double value = 0.3 * fade * std::sin(2 * std::numbers::pi * 880.0 * i / format.sampleRate);
            qToLittleEndian(qint16(std::lround(value * 32767)), pcm.data() + format.bytesPerSample * i);
        }
        return Sound(testing::kBeepTone, format, pcm);
    }();
    return sound;
}

} // namespace

void Beep()
{
    testing::recordBeep();
    if (platformHasBell())
        QApplication::beep();
    else
        tone().Play();
}

namespace testing {
void setPlatformName(const QString& name) { g_platformOverride = name; }
} // namespace testing

} // namespace fw
