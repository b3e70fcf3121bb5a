#pragma once

#include "sound.h"

// The process's one sound output: a mixer of up to MAX_VOICES sounds at
// once, stereo, at one rate, played by the audio device beside the display
// device. All state is class-wide. Every call is made from one thread (the
// program's); the mixer runs on the device's thread and takes the calls from
// a bounded queue, never waiting on the program.
//
// The mix is integer arithmetic throughout, so the same calls give the same
// samples, bit for bit, on every machine and in the browser:
//   - gains are 16.16 fixed point: volume v gives round(v x 65536), the pan p
//     scales the far side by round((1 - |p|) x 65536), the near side keeps 1;
//   - a sound at another rate is read at positions stepping by
//     floor(2^32 x sound rate / output rate) in 32.32 fixed point; between
//     frames, the four around the position are weighted by Catmull-Rom
//     weights of its 15-bit fraction t (t2 = t t >> 15, t3 = t2 t >> 15,
//     w0 = (2 t2 - t3 - t) >> 1, w2 = (4 t2 - 3 t3 + t) >> 1,
//     w3 = (t3 - t2) >> 1, w1 = 2^15 - w0 - w2 - w3), summed, shifted right
//     by 15 and saturated to 16 bits;
//   - each voice adds (sample x gain) >> 16 to a 32-bit sum, which is scaled
//     by the master gain ((sum x master) >> 16) and saturated to 16 bits;
//   - a voice's gains move in straight ramps of RAMP_MILLISECONDS when it
//     starts, stops or changes volume or pan, and so does the master gain,
//     so nothing clicks; a looping voice runs on from its last frame to its
//     first, without a ramp and without a gap.
// Without an audio device (none in the machine, or none that opens) the
// mixer runs silent, at the pace of the frame clock, and says so once on the
// standard error: nothing the program has to handle.
class PELKAudio {
public:
    static constexpr int DEFAULT_RATE = 48000;
    static constexpr int MAX_VOICES = 64;
    static constexpr int RAMP_MILLISECONDS = 4;
    // Rates Open accepts.
    static constexpr int LOWEST_RATE = 8000;
    static constexpr int HIGHEST_RATE = 192000;

    // Opens the mixer at rate frames a second (outside [LOWEST_RATE,
    // HIGHEST_RATE]: DEFAULT_RATE) and the audio device. Returns 1 when the
    // mixer is open, with a device or silent; a second Open changes nothing.
    static int Open(int rate = DEFAULT_RATE);
    // Stops every voice, gives the device back and writes the capture.
    static void Close();
    static int IsOpen();
    // 1 while the mix reaches an audio device; 0 when silent or closed.
    static int DeviceOpen();
    // The output rate; 0 when closed.
    static int Rate();

    // Starts sound at volume [0, 1] and pan [-1, 1] (left to right), both
    // clamped, NaN volume giving silence and NaN pan the centre; loop
    // non-zero repeats it until stopped. Returns the voice's handle (never
    // 0), or 0 when nothing plays: closed, no sound or one without frames,
    // or the queue of calls full. With MAX_VOICES playing, the quietest
    // voice (by its target gains; the oldest among equally quiet ones) fades
    // out to make room. The voice holds the sound's samples: a sound that is
    // destroyed or loaded again stops its voices first.
    static int Play(const PELKSound* sound, float volume = 1.0f, float pan = 0.0f, int loop = 0);
    // Plays the WAV or Ogg Vorbis file at path as it is read, at volume [0,
    // 1], centred: memory stays the same however long the file is (a window
    // of decoded frames and the file's read buffer, under 100 KiB; where
    // libvorbisfile is not built, Ogg files are decoded whole instead). With
    // loop non-zero the file starts again after its last frame, without a
    // gap. Returns the voice's handle, or 0 when nothing plays (closed, a
    // file that cannot be read, as MusicStatus tells, or the queue full).
    static int PlayMusic(const char* path, float volume = 1.0f, int loop = 1);
    // What opening the last PlayMusic's file found.
    static SoundStatus MusicStatus();

    // Handles of voices that ended, and 0, are ignored.
    static void Stop(int voice);
    static void SetVolume(int voice, float volume);
    static void SetPan(int voice, float pan);
    static void StopAll();
    // Scales the whole mix; [0, 1], clamped like a voice's volume. Kept across Close.
    static void SetMasterVolume(float volume);
    // Voices playing, as of the last block the mixer made (a voice fading
    // out after Stop no longer counts).
    static int VoiceCount();

    // The next Open records everything it mixes, to path as a 16-bit stereo
    // WAV file written at Close: whole, or (a failure) not at all, leaving
    // whatever was there. None or "" (the default) records nothing. Kept
    // across Close.
    static void SetAudioCapture(const char* path);
    // Captures since the process began that could not be written.
    static int CaptureFailures();
};
