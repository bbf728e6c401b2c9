/*
 * Tests how sounds are opened, cached, released and played, using WAV files built byte by byte and
 * the shipped ones copied into a temporary Resources folder. Each test points the resources folder
 * at that temporary folder and starts muted, with the played, opened and destroyed records cleared
 * and the accessors' caches reset, so the records a test checks come from that test alone.
 * Playback tests install an audio output factory that builds RecordingPlayer objects. Each player
 * counts its starts into a HandedOver kept in a std::deque, and the records are read only after
 * the sounds have been played.
 */
#include "drill/sounds.h"
#include "fw/beep.h"
#include "fw/sound.h"
#include "fw/testing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <deque>
#include <functional>

namespace {

// Stands in for the audio output: records what each sound hands over to be
// played and how often it is started.
struct HandedOver {
    // Format and bytes exactly as the factory received them, copied when the player is built.
    fw::audio::PcmFormat format;
    QByteArray pcm;
    // Counts calls to play() on this one player, so a sound played twice through the same player
    // reads 2 here.
    int plays = 0;
};

class RecordingPlayer : public QObject {
    Q_OBJECT
public:
    RecordingPlayer(HandedOver& into, QObject* parent)
        : QObject(parent)
        , into_(into)
    {
    }
    // Q_INVOKABLE makes play callable by name through Qt's meta-object system. Each call counts
    // one start.
    Q_INVOKABLE void play() { ++into_.plays; }

private:
    // A reference into a deque owned by the test, so the player must be destroyed before that
    // deque is.
    HandedOver& into_;
};

const QStringList shippedSounds = {"APPLAUSE LOOP.wav", "Laser.wav", "SndOK.wav"};

QString shippedSound(const QString& name)
{
    // SUMWISE_SOURCE_DIR is pasted in front of the literal by the preprocessor, so these are the
    // files in the source tree, not the copies made by ship.
    return QDir(QStringLiteral(SUMWISE_SOURCE_DIR "/resources")).filePath(name);
}

// RIFF stores its integers little-endian. This yields the two bytes low first, for example 22050
// as 0x22 0x56.
QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Builds an id, a 4-byte size and the body. An odd body gets one zero pad byte so the next chunk
// starts on an even offset, and the size field leaves that byte out. "abc" gives 4+4+3+1 = 12
// bytes. With pad false, the chunks that follow are shifted by one byte.
QByteArray chunk(const QByteArray& id, const QByteArray& body, bool pad = true)
{
    QByteArray c = id + le32(quint32(body.size())) + body;
    if (pad && body.size() % 2)
        c += '\0';
    return c;
}

// Sixteen bytes: format tag, channels, rate, byte rate, block align, bits. Align uses integer
// division, so the defaults give align 2 and byte rate 44100, and 12 bits gives align 1.
QByteArray fmtBody(quint16 format = 1, quint16 channels = 1, quint32 rate = 22050, quint16 bits = 16)
{
    const quint16 align = quint16(channels * (bits / 8));
    return le16(format) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

QByteArray riff(const QByteArray& chunks)
{
    // The size field counts everything after itself: the 4 bytes of "WAVE" plus the chunks.
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// A tenth of a second of silence, 16-bit mono.
QByteArray wave(const QByteArray& fmt = fmtBody())
{
    // With the default format, 4410 bytes are 2205 frames of 2 bytes at 22050 Hz. With another
    // format the same 4410 bytes last a different time.
    return riff(chunk("fmt ", fmt) + chunk("data", QByteArray(4410, '\0')));
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resources = dir.filePath("Resources");
        ASSERT_TRUE(QDir().mkpath(resources));
        fw::testing::setResourcesFolder(resources);
        fw::testing::setSoundsMuted(true);
        fw::testing::clearPlayedSounds();
        fw::testing::clearOpenedSoundFiles();
        fw::testing::clearDestroyedSounds();
        // Clears whatever an earlier test left in the accessors' caches, since the tests below
        // count which files are opened.
        resetSoundsForTesting();
    }
    void TearDown() override
    {
        resetSoundsForTesting();
        fw::testing::setAudioOutput({});
        fw::testing::setResourcesFolder({});
        fw::testing::setSoundsMuted(false);
    }

    void ship(const QString& name) const
    {
        ASSERT_TRUE(QFile::copy(shippedSound(name), QDir(resources).filePath(name)));
    }

    // Writes into the temporary folder itself, not into Resources. Opening WriteOnly truncates, so
    // writing an existing name replaces its content. EXPECT is used because gtest's ASSERT needs a
    // void function.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    QString resources;
};

TEST_F(SoundTest, OpensEachShippedSound)
{
    for (const QString& name : shippedSounds) {
        SCOPED_TRACE(name.toStdString());
        // Opened straight from the source tree, without going through the Resources folder.
        EXPECT_NE(fw::OpenAsSound(shippedSound(name)), nullptr);
    }
}

TEST_F(SoundTest, AcceptsWellFormedVariants)
{
    // 400 bytes are 200 whole 16-bit mono frames, so only the chunks in front of it differ between
    // rows.
    const QByteArray data = chunk("data", QByteArray(400, '\0'));
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"plain 16-bit mono", wave()},
        {"8-bit stereo", wave(fmtBody(1, 2, 8000, 8))},
        {"padded odd chunk before fmt", riff(chunk("LIST", "abc") + chunk("fmt ", fmtBody()) + data)},
        {"chunk between fmt and data", riff(chunk("fmt ", fmtBody()) + chunk("fact", le32(200)) + data)},
        {"RIFF size too large, data whole", "RIFF" + le32(0x7fffffff) + "WAVE" + chunk("fmt ", fmtBody()) + data},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(fw::OpenAsSound(writeFile("ok.wav", row.bytes)), nullptr);
    }
}

TEST_F(SoundTest, RefusesWhatIsNotAPlayableWave)
{
    const QByteArray good = wave();
    const QByteArray data = chunk("data", QByteArray(400, '\0'));
    // Read this way: "cut inside the data" leaves the data size longer than the file. The fmt
    // chunk cut to 14 bytes loses its bits field. Left(12) keeps tag, channels, rate and byte
    // rate, then sets block align to 7 against the 2 those values give. The RIFF size 2 is smaller
    // than the 4 bytes of "WAVE".
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"empty", {}},
        {"text", "True\nAdd\nEasy\n"},
        {"cut inside the header", good.left(20)},
        {"cut inside the data", good.left(good.size() - 100)},
        {"RIFF but not WAVE", "RIFF" + le32(4 + 24) + "AVI " + chunk("fmt ", fmtBody())},
        {"no fmt", riff(data)},
        {"data before fmt", riff(data + chunk("fmt ", fmtBody()))},
        {"no data", riff(chunk("fmt ", fmtBody()))},
        {"empty data", riff(chunk("fmt ", fmtBody()) + chunk("data", {}))},
        {"two fmt chunks", riff(chunk("fmt ", fmtBody()) + chunk("fmt ", fmtBody()) + data)},
        {"short fmt", riff(chunk("fmt ", fmtBody().left(14)) + data)},
        {"float samples", wave(fmtBody(3, 1, 22050, 32))},
        {"extensible format", wave(fmtBody(0xfffe))},
        {"no channels", wave(fmtBody(1, 0))},
        {"forty channels", wave(fmtBody(1, 40))},
        {"absurd rate", wave(fmtBody(1, 1, 4000000))},
        {"24-bit samples", wave(fmtBody(1, 1, 22050, 24))},
        {"12-bit samples", wave(fmtBody(1, 1, 22050, 12))},
        {"block align disagrees", riff(chunk("fmt ", fmtBody().left(12) + le16(7) + le16(16)) + data)},
        {"odd chunk without its pad byte", riff(chunk("LIST", "abc", false) + chunk("fmt ", fmtBody()) + data)},
        {"chunk size past the end", riff(chunk("fmt ", fmtBody()) + "data" + le32(0xffffffff) + "ab")},
        {"RIFF size below the header", "RIFF" + le32(2) + "WAVE" + chunk("fmt ", fmtBody()) + data},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fw::OpenAsSound(writeFile("bad.wav", row.bytes)), nullptr);
    }
}

TEST_F(SoundTest, RefusesWhatIsNotARegularReadableFile)
{
    QFile big(dir.filePath("big.wav"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(wave());
    // Only the size is wrong here: the file starts with a valid wave.
    ASSERT_TRUE(big.resize(17 * 1024 * 1024)); // sparse: costs no disk
    big.close();

    const struct {
        const char* name;
        QString path;
    } rows[] = {
        {"missing", dir.filePath("missing.wav")},
        {"a folder", resources},
        {"over the size bound", big.fileName()},
        {"empty path", QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fw::OpenAsSound(row.path), nullptr);
    }
    // Every attempt is recorded by its last path component, refused ones too. The folder shows as
    // "Resources" and the empty path as "".
    EXPECT_EQ(fw::testing::openedSoundFiles(), (QStringList{"missing.wav", "Resources", "big.wav", ""}));
}

TEST_F(SoundTest, EachAccessorLoadsItsOwnFileOnce)
{
    for (const QString& name : shippedSounds)
        ship(name);
    const struct {
        const char* file;
        std::function<std::shared_ptr<fw::Sound>()> accessor;
    } rows[] = {
        {"APPLAUSE LOOP.wav", APPLAUSELOOP},
        {"Laser.wav", Laser},
        {"SndOK.wav", SndOK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        // Cleared for each row, so the list shows that one accessor opens only its own file.
        fw::testing::clearOpenedSoundFiles();
        const auto first = row.accessor();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->path(), QDir(resources).filePath(row.file));
        // The second call returns the same object and does not open the file again.
        EXPECT_EQ(row.accessor(), first);
        EXPECT_EQ(fw::testing::openedSoundFiles(), QStringList{row.file});
    }
}

TEST_F(SoundTest, MissingSoundIsTriedOnceAndNeverAgain)
{
    ship("SndOK.wav");
    EXPECT_EQ(Laser(), nullptr);
    EXPECT_EQ(Laser(), nullptr);
    ship("Laser.wav"); // too late: the failure is kept
    EXPECT_EQ(Laser(), nullptr);
    EXPECT_NE(SndOK(), nullptr); // the others are unaffected
    // Laser.wav appears once for three calls.
    EXPECT_EQ(fw::testing::openedSoundFiles(), (QStringList{"Laser.wav", "SndOK.wav"}));
}

TEST_F(SoundTest, NoResourcesFolderOpensNothing)
{
    fw::testing::setResourcesFolder(dir.filePath("nowhere"));
    // A folder that does not exist reads as no resources folder, and then no file is even tried.
    EXPECT_EQ(fw::ResourcesFolder(), QString());
    EXPECT_EQ(APPLAUSELOOP(), nullptr);
    EXPECT_EQ(Laser(), nullptr);
    EXPECT_EQ(SndOK(), nullptr);
    EXPECT_TRUE(fw::testing::openedSoundFiles().isEmpty());
}

TEST_F(SoundTest, ReleaseDropsApplauseThenWrongThenRight)
{
    for (const QString& name : shippedSounds)
        ship(name);
    // Loaded in the reverse order, so the release order is not the load order.
    ASSERT_NE(SndOK(), nullptr);
    ASSERT_NE(Laser(), nullptr);
    ASSERT_NE(APPLAUSELOOP(), nullptr);
    EXPECT_TRUE(fw::testing::destroyedSounds().isEmpty()); // the caches hold them

    releaseSounds();
    // The destruction order is applause, Laser, then SndOK, whatever the load order was.
    EXPECT_EQ(fw::testing::destroyedSounds(), shippedSounds);

    fw::testing::clearOpenedSoundFiles();
    EXPECT_EQ(APPLAUSELOOP(), nullptr);
    EXPECT_EQ(Laser(), nullptr);
    EXPECT_EQ(SndOK(), nullptr);
    // After release the accessors give null without opening anything, until the caches are reset.
    EXPECT_TRUE(fw::testing::openedSoundFiles().isEmpty());
}

TEST_F(SoundTest, MutedPlayOnlyRecords)
{
    for (const QString& name : shippedSounds)
        ship(name);
    APPLAUSELOOP()->Play();
    SndOK()->Play();
    Laser()->Play();
    // Records the names in the order of play.
    EXPECT_EQ(fw::testing::playedSounds(), (QStringList{"APPLAUSE LOOP.wav", "SndOK.wav", "Laser.wav"}));
}

// What reaches the audio output is what was checked when the file was opened:
// the file replaced by another sound, then removed, changes nothing, and only
// whole frames are handed over.
TEST_F(SoundTest, PlaysTheDataCheckedAtOpenWhateverBecomesOfTheFile)
{
    QByteArray frames;
    // char(i * 7) wraps, which gives 300 bytes that are not all alike.
    for (int i = 0; i < 300; ++i)
        frames += char(i * 7);
    // 8-bit stereo: 150 frames and one stray byte.
    const QString path =
        writeFile("first.wav", riff(chunk("fmt ", fmtBody(1, 2, 11025, 8)) + chunk("data", frames + 'x')));
    const auto sound = fw::OpenAsSound(path);
    ASSERT_NE(sound, nullptr);

    std::deque<HandedOver> handed; // grows without moving what the players point at
    // Set only after opening, yet it is called once, so the player is built on the first unmuted
    // play, not at open.
    fw::testing::setAudioOutput([&](const fw::audio::PcmFormat& format, const QByteArray& pcm, QObject* parent) {
        handed.push_back({format, pcm});
        return new RecordingPlayer(handed.back(), parent);
    });
    fw::testing::setSoundsMuted(false);
    writeFile("first.wav", wave());
    sound->Play();
    ASSERT_TRUE(QFile::remove(path));
    sound->Play();

    ASSERT_EQ(handed.size(), 1u);
    // 11025 Hz, two channels, one byte per sample, as written into the fmt chunk.
    EXPECT_EQ(handed[0].format, (fw::audio::PcmFormat{11025, 2, 1}));
    // The stray byte is dropped and the replaced file's silence is not read.
    EXPECT_EQ(handed[0].pcm, frames);
    EXPECT_EQ(handed[0].plays, 2);
    EXPECT_EQ(fw::testing::openedSoundFiles(), QStringList{"first.wav"});
}

// Test machines have no audio output: playing for real must return at once,
// neither hang nor crash, and leave the event loop working.
TEST_F(SoundTest, RealPlaybackWithoutAudioDeviceReturnsAtOnce)
{
    fw::testing::setSoundsMuted(false);
    for (const QString& name : shippedSounds)
        ship(name);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i) {
        APPLAUSELOOP()->Play();
        SndOK()->Play();
        Laser()->Play();
        QCoreApplication::processEvents();
    }
    releaseSounds();
    QCoreApplication::processEvents();
    EXPECT_LT(clock.elapsed(), 2000);
    // Three rounds of three sounds. Each play is recorded even when not muted.
    EXPECT_EQ(fw::testing::playedSounds().size(), 9);
}

// Where the platform has no bell (Wayland), the beep is a tone played as the
// sounds are; X11 rings its bell. Either way it is one beep.
TEST_F(SoundTest, BeepPlaysAToneWhereThePlatformHasNoBell)
{
    std::deque<HandedOver> handed;
    fw::testing::setAudioOutput([&](const fw::audio::PcmFormat& format, const QByteArray& pcm, QObject* parent) {
        handed.push_back({format, pcm});
        return new RecordingPlayer(handed.back(), parent);
    });
    fw::testing::setSoundsMuted(false);
    // Each literal is converted to a QString. xcb is tried first, then two platforms that play the
    // tone.
    for (const QString platform : {"xcb", "wayland", "offscreen"}) {
        SCOPED_TRACE(platform.toStdString());
        fw::testing::clearPlayedSounds();
        fw::testing::setPlatformName(platform);
        // Read before each beep, so the count checked is relative to this point and not to the
        // test's start.
        const int beeps = fw::testing::beepCount();
        fw::Beep();
        EXPECT_EQ(fw::testing::beepCount(), beeps + 1);
        EXPECT_EQ(fw::testing::playedSounds(),
                  platform == "xcb" ? QStringList() : QStringList{fw::testing::kBeepTone});
    }
    fw::testing::setPlatformName({});
    ASSERT_EQ(handed.size(), 1u);
    // Wayland and offscreen share the one tone player, so there is one handover with two starts.
    EXPECT_EQ(handed[0].plays, 2);
    // At least a tenth of a second of mono samples. At 22050 Hz and 2 bytes per sample that is
    // 4410 bytes.
    EXPECT_GE(handed[0].pcm.size(), handed[0].format.sampleRate * handed[0].format.bytesPerSample / 10);
    // Fewer than half the bytes may be zero.
    EXPECT_LT(handed[0].pcm.count('\0'), handed[0].pcm.size() / 2) << "the tone is silence";
    // The tone outlives this test; its player must not outlive handed.
    qDeleteAll(qApp->findChildren<RecordingPlayer*>(Qt::FindDirectChildrenOnly));
}

} // namespace

#include "gui_sound_test.moc"
