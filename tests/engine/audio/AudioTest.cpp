#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

ClipPtr constantClip(const char* name, float value, size_t samples, int rate = 44100) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->sampleRate = rate;
  c->samples.assign(samples, value);
  return c;
}

struct AudioFixture {
  MemoryServices services;
  Mixer mixer;  // outlives the scene connected to it
  Scene scene{services.services};
  AudioSource* source = nullptr;
  AudioFixture() {
    source = scene.createObject("speaker")->addComponent<AudioSource>();
    scene.system<AudioSystem>().connect(&mixer);
  }
  std::vector<float> mixMono(int frames, int rate = 44100) {
    std::vector<float> out(static_cast<size_t>(frames));
    mixer.mix(out.data(), frames, 1, rate);
    return out;
  }
};

}  // namespace

TEST(AudioSource, PlayingANewClipCutsThePreviousSoundOff) {
  AudioFixture f;
  f.source->clip = constantClip("long", 0.2f, 44100);
  f.source->play();
  f.scene.tick(0.1f);
  EXPECT_NEAR(f.source->time(), 0.1f, 1e-5f);
  f.source->clip = constantClip("short", 0.5f, 441);
  f.source->play();
  EXPECT_TRUE(f.source->isPlaying());
  EXPECT_FLOAT_EQ(f.source->time(), 0.f);
  EXPECT_EQ(f.source->played(), (std::vector<std::string>{"long", "short"}));

  const auto out = f.mixMono(882);
  EXPECT_NEAR(out[0], 0.5f + 0.2f, 0.01f);  // the old sound fades out under the new one...
  EXPECT_FLOAT_EQ(out[300], 0.5f);          // ...and is gone within a few milliseconds
  EXPECT_FLOAT_EQ(out[440], 0.5f);
  EXPECT_FLOAT_EQ(out[500], 0.f);   // and nothing of the old one after it ends
  EXPECT_EQ(f.mixer.activeVoices(), 0);

  f.scene.tick(0.02f);  // the short clip (10 ms) has ended on the frame clock too
  EXPECT_FALSE(f.source->isPlaying());
  const auto& log = f.scene.system<AudioSystem>().log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].object, "speaker");
  EXPECT_EQ(log[1].clip, "short");
}

TEST(AudioSource, OneShotsLayerAndStopEndsEverything) {
  AudioFixture f;
  f.source->clip = constantClip("loop", 0.1f, 4410);
  f.source->loop = true;
  f.source->play();
  f.source->playOneShot(constantClip("ping", 0.3f, 4410), 0.5f);
  auto out = f.mixMono(100);
  EXPECT_FLOAT_EQ(out[50], 0.1f + 0.15f);
  for (int i = 0; i < 30; ++i) {  // the loop outlives its clip length
    f.scene.tick(0.02f);
    f.mixMono(882);
  }
  EXPECT_TRUE(f.source->isPlaying());
  f.source->stop();
  EXPECT_FALSE(f.source->isPlaying());
  out = f.mixMono(441);  // the stop fades over a few milliseconds, then silence
  EXPECT_LT(out[50], 0.25f);
  EXPECT_FLOAT_EQ(out[300], 0.f);
}

TEST(AudioSource, DisabledSourcesNeitherPlayNorKeepPlaying) {
  AudioFixture f;
  f.source->clip = constantClip("hum", 0.1f, 44100);
  f.source->play();
  f.source->gameObject().setActive(false);
  EXPECT_FALSE(f.source->isPlaying());
  f.source->play();
  EXPECT_FALSE(f.source->isPlaying());
  EXPECT_EQ(f.source->playCount(), 1);
}

TEST(AudioListener, MutePauseAndVolumeReachTheMixer) {
  AudioFixture f;
  auto& listener = f.scene.system<AudioSystem>();
  f.source->clip = constantClip("tone", 0.5f, 44100);
  f.source->volume = 0.5f;
  f.source->play();
  EXPECT_FLOAT_EQ(f.mixMono(10)[5], 0.25f);

  listener.setMuted(true);
  f.scene.tick(0.01f);
  EXPECT_FLOAT_EQ(f.mixMono(10)[5], 0.f);
  EXPECT_TRUE(f.source->isPlaying());  // a muted sound keeps time
  listener.setMuted(false);
  listener.setMasterVolume(0.5f);
  f.scene.tick(0.01f);
  EXPECT_FLOAT_EQ(f.mixMono(10)[5], 0.125f);

  listener.pauseAll();
  const float held = f.source->time();
  f.scene.tick(0.1f);
  EXPECT_FLOAT_EQ(f.source->time(), held);
  EXPECT_FLOAT_EQ(f.mixMono(10)[5], 0.f);
  listener.resumeAll();
  EXPECT_FLOAT_EQ(f.mixMono(10)[5], 0.125f);
}

TEST(Mixer, MixesAClipIntoEveryChannelAtTheDeviceRate) {
  Mixer m;
  m.play(constantClip("c", 0.4f, 100), 0.5f);
  std::vector<float> out(2 * 200, 9.f);
  m.mix(out.data(), 200, 2, 44100);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], 0.2f);
  EXPECT_FLOAT_EQ(out[2 * 99 + 1], 0.2f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.f);
  EXPECT_FLOAT_EQ(out[2 * 199 + 1], 0.f);

  // A device at twice the clip's rate plays each sample over two frames.
  m.play(constantClip("c", 0.4f, 100, 22050), 1.f);
  std::vector<float> mono(300);
  m.mix(mono.data(), 300, 1, 44100);
  EXPECT_FLOAT_EQ(mono[198], 0.4f);
  EXPECT_FLOAT_EQ(mono[201], 0.f);

  // Loud sums are held at full scale; the global pause holds, the mute silences.
  m.play(constantClip("a", 0.9f, 1000), 1.f);
  m.play(constantClip("b", 0.9f, 1000), 1.f);
  m.mix(mono.data(), 10, 1, 44100);
  EXPECT_FLOAT_EQ(mono[5], 1.f);
  m.pauseAll();
  m.mix(mono.data(), 10, 1, 44100);
  EXPECT_FLOAT_EQ(mono[5], 0.f);
  m.resumeAll();
  m.setMuted(true);
  m.mix(mono.data(), 10, 1, 44100);
  EXPECT_FLOAT_EQ(mono[5], 0.f);
}

TEST(Mixer, GameThreadPostsWhileTheAudioThreadMixes) {
  Mixer m;
  auto clip = constantClip("tick", 0.01f, 64);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> buf(2 * 256);
    while (!done.load()) m.mix(buf.data(), 256, 2, 48000);
  });
  for (int i = 0; i < 2000; ++i) {
    auto id = m.play(clip, 0.5f, i % 3 == 0);
    if (i % 2) m.stop(id);
    if (i % 5 == 0) m.setVolume(id, 0.2f);
  }
  m.stopAll();
  done.store(true);
  audio.join();
  std::vector<float> buf(512);
  m.mix(buf.data(), 512, 1, 44100);  // past the stop fades
  EXPECT_EQ(m.activeVoices(), 0);
}

/// Largest change between two neighbouring samples.
float largestStep(const std::vector<float>& s) {
  float step = 0.f;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
  return step;
}

// A flat clip has no steps of its own: every step in the mix comes from how sounds stop. Stopping,
// cutting one off with the next and stopping everything all fade; a clip built here ends at silence.
TEST(Mixer, SoundsStopAndEndWithoutAStep) {
  Mixer m;
  std::vector<float> all;
  auto mix = [&](int frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    m.mix(out.data(), frames, 1, 44100);
    all.insert(all.end(), out.begin(), out.end());
  };
  const auto flat = constantClip("flat", 0.47f, 44100);
  Mixer::VoiceId a = m.play(flat, 1.f);
  mix(300);
  m.stop(a);  // stopped
  mix(300);
  a = m.play(flat, 1.f);
  mix(300);
  m.stop(a);  // cut off by the next, in the same callback
  a = m.play(constantClip("other", 0.2f, 44100), 1.f);
  mix(300);
  m.stopAll();
  mix(300);
  // The first sample of each play is the clip's own edge (at 0, 600 and 900): not counted.
  std::vector<float> steps;
  for (size_t i = 1; i < all.size(); ++i)
    if (i != 600 && i != 900) steps.push_back(std::fabs(all[i] - all[i - 1]));
  ASSERT_FALSE(steps.empty());
  EXPECT_LT(*std::max_element(steps.begin(), steps.end()), 0.05f);
  EXPECT_EQ(m.activeVoices(), 0);

  auto built = ClipBuilder("hum").tone(0.f, 0.05f, 220.f, 0.9f, Envelope::flat()).build();
  ASSERT_FALSE(built->samples.empty());
  EXPECT_EQ(built->samples.back(), 0.f);
  EXPECT_LT(largestStep(std::vector<float>(built->samples.end() - 8, built->samples.end())), 0.05f);
}

TEST(ClipBuilder, ToneHasItsLengthPitchAndStaysInRange) {
  auto c = ClipBuilder("a440").tone(0.f, 0.5f, 440.f, 3.f, Envelope::flat()).build();
  EXPECT_NEAR(c->length(), 0.5f, 1e-4f);
  int crossings = 0;
  float peak = 0.f;
  for (size_t i = 1; i < c->samples.size(); ++i) {
    crossings += (c->samples[i - 1] < 0.f) != (c->samples[i] < 0.f);
    peak = std::max(peak, std::fabs(c->samples[i]));
  }
  EXPECT_NEAR(crossings, 440, 4);  // two per cycle over half a second
  EXPECT_LE(peak, 0.99f);
  EXPECT_GT(peak, 0.9f);
  // Noise is the same for the same seed.
  auto n1 = ClipBuilder("n").seed(3).noise(0.f, 0.1f, 0.5f).build();
  auto n2 = ClipBuilder("n").seed(3).noise(0.f, 0.1f, 0.5f).build();
  EXPECT_EQ(n1->samples, n2->samples);
  // Nonsense input gives an empty, harmless clip.
  auto bad = ClipBuilder("bad").tone(std::nanf(""), -1.f, 0.f, 1.f).build();
  EXPECT_TRUE(bad->samples.empty());
}

TEST(ClipBuilder, StockSoundsAreShortAndAudible) {
  for (auto make : {sounds::woodKnock, sounds::fanfare, sounds::crackle, sounds::whoosh, sounds::thud, sounds::kick,
                    sounds::jingle, sounds::click}) {
    ClipPtr c = make();
    float peak = 0.f;
    for (float s : c->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(c->length(), 0.01f) << c->name;
    EXPECT_LT(c->length(), 2.f) << c->name;
    EXPECT_GT(peak, 0.05f) << c->name;
    EXPECT_LE(peak, 0.99f) << c->name;
  }
}
