// The sound example: music in a loop and effects on keys, mixed by the
// engine. Space plays a blip (panned by the frame count), Enter a chime,
// M stops or restarts the music, Up and Down change the master volume (the
// green bar), and Escape ends it; the other bars only move with the frames.
//
//   pelk_sound [frames] [capture.wav]
//   frames: how many frames to show (until Escape when left out or
//   negative); with a count the blip also plays by itself every 20 frames.
//   capture.wav: everything mixed is written there at the end.
#include <pelk/pelk.h>

#include "../asset_path.h"
#include "../escape_watcher.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

namespace {

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr int FRAMES_PER_SECOND = 30;

class SoundKeys : public iKeyboardReceiver {
public:
    void OnKeyDown(int key) override
    {
        if (key == PELKKey::SPACE) {
            ++blips;
        } else if (key == PELKKey::ENTER) {
            ++chimes;
        } else if (key == 'M') {
            toggleMusic = true;
        } else if (key == PELKKey::UP || key == PELKKey::DOWN) {
            volumeStep += key == PELKKey::UP ? 1 : -1;
        }
    }

    int blips = 0;
    int chimes = 0;
    int volumeStep = 0;
    bool toggleMusic = false;
};

void Draw(PELKBuffer& frame, int step, float volume)
{
    frame.FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0x101828);
    for (int bar = 0; bar < 16; ++bar) {
        const int height = 20 + (step * (bar + 3) * 7) % 120;
        const std::uint32_t color = bar % 2 == 0 ? 0x40A0E0 : 0xE0A040;
        frame.FillRect(8 + bar * 19, SCREEN_HEIGHT - 20 - height, 8 + bar * 19 + 14, SCREEN_HEIGHT - 20, color);
    }
    frame.FillRect(8, 10, 8 + int(volume * 300), 18, 0x60E060);
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : -1;
    PELKSound blip;
    PELKSound chime;
    for (auto [sound, name] : {std::pair{&blip, "sound_blip.wav"}, std::pair{&chime, "sound_chime.wav"}}) {
        if (sound->LoadWithStatus(AssetPath("pelk_sound", name).c_str()) != SoundStatus::Decoded) {
            std::cerr << "pelk_sound: no se pudo leer " << name << "\n";
            return 1;
        }
    }
    PELKBuffer frame(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!PELKScreen::Open("pelk sound", SCREEN_WIDTH, SCREEN_HEIGHT, 32, 0)) {
        std::cerr << "pelk_sound: no hay pantalla\n";
        return 1;
    }
    PELKScreen::SetSource(frame.GetPixels());
    PELKScreen::SetFrameRate(FRAMES_PER_SECOND);
    PELKScreen::SetSleepPacing(1);
    PELKAudio::SetAudioCapture(argc > 2 ? argv[2] : nullptr);
    PELKAudio::Open();
    PELKInput input;
    EscapeWatcher escape;
    SoundKeys keys;
    input.keyboard->AddReceiver(&escape, "Escape");
    input.keyboard->AddReceiver(&keys, "Sound keys");

    // The music streams from its file, looping.
    const std::string musicPath = AssetPath("pelk_sound", "sound_music.ogg");
    int musicVoice = PELKAudio::PlayMusic(musicPath.c_str(), 0.6f, 1);
    float volume = 1.0f;
    for (int step = 0; !escape.pressed && (frames < 0 || step < frames); ++step) {
        const int blips = keys.blips + (frames >= 0 && step % 20 == 10 ? 1 : 0);
        keys.blips = 0;
        for (int i = 0; i < blips; ++i) {
            PELKAudio::Play(&blip, 0.8f, float(step % 5 - 2) / 2.0f);
        }
        for (; keys.chimes > 0; --keys.chimes) {
            PELKAudio::Play(&chime, 0.7f);
        }
        if (keys.toggleMusic) {
            keys.toggleMusic = false;
            if (musicVoice != 0) {
                PELKAudio::Stop(musicVoice);
                musicVoice = 0;
            } else {
                musicVoice = PELKAudio::PlayMusic(musicPath.c_str(), 0.6f, 1);
            }
        }
        if (keys.volumeStep != 0) {
            volume = std::min(1.0f, std::max(0.0f, volume + 0.1f * float(keys.volumeStep)));
            keys.volumeStep = 0;
            PELKAudio::SetMasterVolume(volume);
        }
        Draw(frame, step, volume);
        PELKScreen::Present();
        input.Poll();
    }
    input.keyboard->RemoveReceiver("Sound keys");
    input.keyboard->RemoveReceiver("Escape");
    PELKAudio::Close();
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return 0;
}
