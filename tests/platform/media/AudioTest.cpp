/*
 * Checks sound playback without a sound card: AudioSource sends its requests to the engine's
 * NullAudioDevice, whose history and open channels the tests inspect. The fixture writes small WAV
 * and Ogg files, built byte by byte, into a temporary data folder, so that clip lengths have real
 * headers to come from. Frames then move game time on, which is what ends a clip that is played
 * once. The folder must be set before a clip is looked up, and it is deleted with the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/media/AudioSource.h"
#include "platform/media/NullAudioDevice.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

// Lowest byte first, as both WAV and Ogg store numbers: 22050 is 0x5622 and becomes 22 56 00 00.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// A PCM WAV of `seconds` of silence, with an extra chunk before "data" as
// editors write them.
std::string Wav(float seconds, std::uint32_t rate = 22050, std::uint16_t channels = 1) {
    // Two bytes for each 16-bit sample. The defaults give 22050 * 1 * 2 = 44100 bytes a second, so
    // Wav(0.5f) holds 22050 bytes of data.
    std::uint32_t byteRate = rate * channels * 2;
    auto dataSize = static_cast<std::uint32_t>(seconds * byteRate);
    std::string body = "WAVE";
    body += "fmt ";
    // A plain PCM "fmt " chunk is 16 bytes long: the six fields that follow must add up to that.
    Put32(body, 16);
    Put16(body, 1);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, byteRate);
    Put16(body, static_cast<std::uint16_t>(channels * 2));
    Put16(body, 16);
    body += "LIST";
    // The size says 3 although 4 bytes follow, because RIFF leaves the padding byte out of it. A
    // reader that does not skip that byte would look for "data" one byte too early.
    Put32(body, 3);
    body += "abc";
    body.push_back('\0');  // padding of the odd-sized chunk
    body += "data";
    Put32(body, dataSize);
    body.append(dataSize, '\0');
    std::string out = "RIFF";
    // The RIFF size counts from "WAVE" on and leaves out the 8 bytes of "RIFF" and the size
    // itself.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

std::string OggPage(std::uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page.push_back('\0');  // version
    page.push_back('\0');  // flags
    Put32(page, static_cast<std::uint32_t>(granule));
    Put32(page, static_cast<std::uint32_t>(granule >> 32));
    Put32(page, 7);  // serial
    Put32(page, 0);  // sequence
    Put32(page, 0);  // checksum, not checked when measuring
    // One segment, whose length is the single byte after it. The packet must stay under 255 bytes,
    // since 255 would mean that it goes on in another segment.
    page.push_back('\1');
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

// An Ogg Vorbis stream whose last page ends at `samples` samples.
std::string OggVorbis(std::uint32_t rate, std::uint64_t samples) {
    // The packet type 1 and "vorbis" take 7 bytes, the version 4 and the channel count 1, which
    // puts the sample rate at offset 12.
    std::string id = "\x01vorbis";
    Put32(id, 0);
    id.push_back('\2');
    Put32(id, rate);
    id.append(11, '\0');
    // The middle page ends at half the samples, so a reader that stops before the last page gets
    // half the length: 1.5 s instead of 3 s for music.ogg.
    return OggPage(0, id) + OggPage(samples / 2, std::string(40, 'x')) + OggPage(samples, std::string(40, 'y'));
}

class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("sumweave-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Sounds");
        Assets::SetDataDir(dir);
        Write("Sounds/pop.wav", Wav(0.5f));
        Write("Sounds/music.ogg", OggVorbis(44100, 44100 * 3));
    }
    ~AudioTest() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the caller goes on. Binary mode keeps them unchanged on every platform.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // The cast is unchecked: it relies on the test engine's current device being a
    // NullAudioDevice.
    NullAudioDevice& Device() { return static_cast<NullAudioDevice&>(AudioDevice::Current()); }
    AudioSource* Source(const std::string& clip, bool loop, bool playOnAwake = false) {
        auto* go = GameObject::Create("Music");
        auto* source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(playOnAwake);
        source->SetClip({clip});
        source->SetLoop(loop);
        return source;
    }

    std::filesystem::path dir;
};

TEST_F(AudioTest, OneShotsAreRecordedWithClampedVolumeAndPosition) {
    struct Case {
        float volume;
        float recorded;
    };
    // NAN needs its own case because every comparison with it is false, so a plain clamp would let
    // it through.
    const Case cases[] = {{0.35f, 0.35f}, {1, 1}, {2.5f, 1}, {-1, 0}, {NAN, 0}};
    Vector3 camera{0, 0, -10};
    for (const auto& c : cases) AudioSource::PlayClipAtPoint({"pop"}, camera, c.volume);
    AudioSource::PlayClipAtPoint({}, camera, 1);  // no clip: nothing asked
    auto& history = Device().History();
    // The call without a clip adds no entry, and the empty log at the end shows that it does not
    // warn either.
    ASSERT_EQ(history.size(), std::size(cases));
    for (std::size_t i = 0; i < history.size(); ++i) {
        EXPECT_EQ(history[i].clip, "pop");
        EXPECT_TRUE(history[i].oneShot);
        EXPECT_FLOAT_EQ(history[i].volume, cases[i].recorded) << i;
        EXPECT_EQ(history[i].position, camera);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioTest, ClipLengthsComeFromTheFileHeaders) {
    Write("Sounds/stereo.wav", Wav(0.25f, 44100, 2));
    Write("Sounds/bad.wav", "RIFFnope");
    struct Case {
        const char* clip;
        float seconds;
    };
    // Clips beside the sound folder are there to read, but their names lead out of it.
    Write("outside.wav", Wav(0.5f));
    // `cases` keeps only the pointer from c_str(), so this string has to outlive the table.
    const std::string absolute = (dir / "outside").string();
    // A bare name, one with the folder and one with the extension lead to the same file. A clip
    // that is missing, unreadable or outside the folder has length 0, and the reason is logged.
    const Case cases[] = {{"pop", 0.5f},        {"Sounds/pop", 0.5f}, {"pop.wav", 0.5f}, {"music", 3},
                          {"stereo", 0.25f},    {"missing", 0},       {"bad", 0},        {"../outside", 0},
                          {absolute.c_str(), 0}};
    for (const auto& c : cases) EXPECT_NEAR(AudioDevice::Current().ClipLength({c.clip}), c.seconds, 1e-4) << c.clip;
    EXPECT_TRUE(log.Contains("'missing'"));
    EXPECT_TRUE(log.Contains("bad.wav"));
    for (const std::string& name : {std::string("../outside"), absolute})
        EXPECT_TRUE(log.Contains("The sound clip '" + name + "' names a file outside " + (dir / "Sounds").string()))
            << name;
}

TEST_F(AudioTest, LoopingSourcePlaysUntilStopped) {
    auto* music = Source("music", true);
    EXPECT_FALSE(music->IsPlaying());
    music->Play();
    Frames(600);  // longer than the clip
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    auto& last = Device().History().back();
    EXPECT_FALSE(last.oneShot);
    EXPECT_TRUE(last.loop);
}

TEST_F(AudioTest, SourcePlayedOnceEndsAfterItsClip) {
    auto* sfx = Source("pop", false);
    sfx->Play();
    // The clip lasts 0.5 s: 20 frames are 0.33 s and 40 are 0.67 s, so the checks fall on either
    // side of its end.
    Frames(20);
    EXPECT_TRUE(sfx->IsPlaying());
    Frames(20);
    EXPECT_FALSE(sfx->IsPlaying());
}

TEST_F(AudioTest, SourceStopsWhenDisabledOrDestroyed) {
    struct Case {
        const char* how;
        std::function<void(AudioSource*)> end;
    };
    const Case cases[] = {
        {"disabled", [](AudioSource* s) { s->SetEnabled(false); }},
        {"object inactive", [](AudioSource* s) { s->GetGameObject()->SetActive(false); }},
        {"destroyed", [](AudioSource* s) { Destroy(s->GetGameObject()); }},
        {"component destroyed", [](AudioSource* s) { Destroy(s); }},
    };
    for (const auto& c : cases) {
        auto* music = Source("music", true);
        music->Play();
        Frames(1);
        // Exactly one also means that the source of the previous case left no channel behind.
        ASSERT_EQ(Device().PlayingCount(), 1u) << c.how;
        c.end(music);
        // The frame lets a destroyed object or component go before the channels are counted.
        Frames(1);
        EXPECT_EQ(Device().PlayingCount(), 0u) << c.how;
    }
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheObject) {
    // Created inactive, so the clip and the play-on-awake flag are in place before activation
    // starts the sound.
    auto* go = GameObject::Create("Music", nullptr, false);
    auto* music = go->AddComponent<AudioSource>(AudioClipRef{"music"}, true, 0.5f);
    EXPECT_FALSE(music->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(Device().History().back().volume, 0.5f);
}

TEST_F(AudioTest, MuteSilencesTheChannelAndKeepsTheVolume) {
    auto* music = Source("music", true);
    music->SetVolume(0.8f);
    music->Play();
    music->SetMute(true);
    // Looks the channel up on each call, because a copy taken earlier would not show the later
    // change. It needs an open channel, which the Play above provides.
    auto channel = [&] { return Device().Channels().begin()->second; };
    EXPECT_FLOAT_EQ(channel().volume, 0);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    music->SetMute(false);
    EXPECT_FLOAT_EQ(channel().volume, 0.8f);
    music->PlayOneShot({"pop"}, 0.5f);
    // A one-shot is scaled by its source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Device().History().back().volume, 0.4f);
}

TEST_F(AudioTest, SourcesThatCannotPlayWarn) {
    struct Case {
        const char* clip;
        bool enabled;
        const char* warning;
    };
    const Case cases[] = {{"", true, "has no clip"}, {"music", false, "is disabled"}};
    for (const auto& c : cases) {
        auto* source = Source(c.clip, true);
        source->SetEnabled(c.enabled);
        source->Play();
        EXPECT_FALSE(source->IsPlaying()) << c.warning;
        EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
    }
}

TEST_F(AudioTest, MissingClipFileIsReportedOnceAndLoopsSilently) {
    auto* music = Source("nowhere", true);
    music->Play();
    music->Play();
    // With no file there is no length to end at, and the looping source still counts as playing.
    // The second Play must not log the error again.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(AudioTest, EachEngineHasItsOwnDevice) {
    AudioSource::PlayClipAtPoint({"pop"}, {}, 1);
    {
        // The inner engine becomes the current one while it lives, with an empty history. When the
        // block ends the outer engine is current again and still has its one entry.
        Engine other;
        EXPECT_TRUE(AudioDevice::Current().History().empty());
    }
    EXPECT_EQ(AudioDevice::Current().History().size(), 1u);
}

} // namespace
