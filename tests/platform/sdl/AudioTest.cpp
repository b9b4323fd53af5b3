/*
 * Plays generated WAV files through the SDL audio device and checks which sources count as
 * playing, how many sounds fit and what is logged. The fixture writes the clips into the test's
 * data folder, creates the device, gives it to AudioDevice::Install and keeps a raw pointer to it.
 * Tests take ids from NewSourceId, play clips on them and compare IsPlaying with the captured log.
 * The good clips last thirty seconds, so that none runs out while a test is looking.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "SdlTest.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace sdl_test {
namespace {

// Appends the low `bytes` bytes of v, lowest first, as RIFF stores numbers: 22050 is 0x5622, so
// four bytes come out as 22 56 00 00.
void Put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A PCM WAV of `seconds` of silence.
std::string Wav(float seconds) {
    const std::uint32_t rate = 22050;
    // Two bytes for each mono sample: 30 seconds make 661500 samples and 1323000 bytes. The cast
    // comes before the doubling, so the size stays a whole number of samples.
    auto data = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::string w = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of WAVE, 24 of the fmt chunk and 8
    // of the data header make 36, plus the samples.
    Put(w, 36 + data, 4);
    w += "WAVEfmt ";
    Put(w, 16, 4);
    Put(w, 1, 2);
    Put(w, 1, 2);
    Put(w, rate, 4);
    Put(w, rate * 2, 4);
    Put(w, 2, 2);
    Put(w, 16, 2);
    w += "data";
    Put(w, data, 4);
    w.append(data, '\0');
    return w;
}

// The sound card is SDL's dummy driver here, so mixing runs but is not heard.
class SdlAudioTest : public SdlTest {
protected:
    SdlAudioTest() {
        // The last argument 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::ofstream(data / "Sounds" / "Long.wav", std::ios::binary) << Wav(30);
        std::ofstream(data / "Sounds" / "Music.wav", std::ios::binary) << Wav(30);
        // The file exists and starts like a WAV but has no usable chunks, so it fails in decoding,
        // whereas "Missing" has no file at all.
        std::ofstream(data / "Sounds" / "Broken.wav", std::ios::binary) << "RIFF....WAVEjunk";
        auto created = SdlAudioDevice::Create();
        // Taken before the move gives the device away. It is null if Create failed, which is why
        // the tests assert it first.
        device = created.get();
        AudioDevice::Install(std::move(created));
    }
    static AudioClipRef Clip(const std::string& name) { return AudioClipRef{name}; }
    SdlAudioDevice* device;
};

TEST_F(SdlAudioTest, SourcesPlayOnceOrLoopUntilStopped) {
    ASSERT_NE(device, nullptr);
    auto once = device->NewSourceId(), music = device->NewSourceId();
    device->Play(once, Clip("Long"), false, 0.5f);
    device->Play(music, Clip("Music"), true, 0.5f);
    EXPECT_TRUE(device->IsPlaying(once));
    EXPECT_TRUE(device->IsPlaying(music));
    device->SetVolume(music, 0.2f);
    device->Stop(once);
    EXPECT_FALSE(device->IsPlaying(once));
    EXPECT_TRUE(device->IsPlaying(music));
    device->Stop(music);
    EXPECT_FALSE(device->IsPlaying(music));
    EXPECT_TRUE(log.Lines().empty());
}

// Looping sources share one music slot: the second Play ends the first source without a Stop.
TEST_F(SdlAudioTest, ANewLoopingSourceTakesTheMusicOver) {
    ASSERT_NE(device, nullptr);
    auto first = device->NewSourceId(), second = device->NewSourceId();
    device->Play(first, Clip("Music"), true, 1);
    device->Play(second, Clip("Long"), true, 1);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    device->Stop(first);  // no longer its music to stop
    EXPECT_TRUE(device->IsPlaying(second));
}

TEST_F(SdlAudioTest, OneShotsBeyondTheFreeChannelsAreDroppedWithOneWarning) {
    ASSERT_NE(device, nullptr);
    auto source = device->NewSourceId();
    device->Play(source, Clip("Long"), false, 1);
    // With the source this asks for CHANNELS + 9 sounds, at least 9 more than there are channels,
    // yet one warning has to do for all of them.
    for (int i = 0; i < SdlAudioDevice::CHANNELS + 8; ++i) device->PlayOneShot(Clip("Long"), 1, {});
    EXPECT_TRUE(device->IsPlaying(source));  // one-shots do not take a source's channel
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    // Dropped one-shots count too: one Play and CHANNELS + 8 one-shots.
    EXPECT_EQ(device->PlayCount(), SdlAudioDevice::CHANNELS + 9u);
}

TEST_F(SdlAudioTest, MissingAndBrokenClipsAreReportedOnceAndPlaySilently) {
    ASSERT_NE(device, nullptr);
    for (const char* name : {"Missing", "Broken"}) {
        SCOPED_TRACE(name);
        // Drops the previous clip's error, so that the single error expected below belongs to this
        // name.
        log.Clear();
        auto source = device->NewSourceId();
        device->PlayOneShot(Clip(name), 1, {});
        device->PlayOneShot(Clip(name), 1, {});
        device->Play(source, Clip(name), true, 1);
        EXPECT_TRUE(device->IsPlaying(source));  // as asked, though nothing is heard
        device->Stop(source);
        EXPECT_FALSE(device->IsPlaying(source));
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    }
}

} // namespace
} // namespace sdl_test
