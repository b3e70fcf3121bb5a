/*
 * Sets up a window, a pixel buffer and a keyboard receiver, then redraws one sprite per frame
 * until Escape. RunDemo creates the object and calls Init, Run and Shutdown in that order; Run
 * loops over Frame while running is non-zero, and OnKeyDown clears it. The screen is given the
 * pixels of frame as its source, so Shutdown must detach them before the destructor deletes the
 * buffer.
 */
#include "base.h"

#include "../display/screen.h"
#include "../input/current_registries.h"
#include "../input/input_layer.h"
#include "../input/keyboard.h"
#include "../input/virtual_keys.h"

#include <cmath>
#include <cstdlib>
#include <new>

namespace {
constexpr int FRAME_WIDTH = 400;
constexpr int FRAME_HEIGHT = 300;
constexpr int RIGHT_TURN = 348;
constexpr const char* RECEIVER_NAME = "MiApp";
} // namespace

PELKBase::PELKBase() : frame(new PELKBuffer), x(0), amplitude(0), phase(0), dx(0), running(0) {}

PELKBase::~PELKBase()
{
    delete frame;
}

void PELKBase::Init()
{
    frame->Create(FRAME_WIDTH, FRAME_HEIGHT);
    PELKScreen::Open(":: P E L K ::", FRAME_WIDTH, FRAME_HEIGHT, 32, 0);
    PELKScreen::SetSource(frame->GetPixels());
    PELKScreen::SetFrameRate(30);
    if (!PELKInput::instance) {
        new PELKInput; // lives until the process ends
    }
    PELKInput::instance->keyboard->AddReceiver(this, RECEIVER_NAME);
    // From the working directory only: without ico.tga there the demo draws
    // no sprite. A colour-mapped sprite ends the demo with status 1.
    if (sprite.LoadTGAWithStatus("ico.tga") == TGAStatus::ColorMapped) {
        std::exit(1);
    }
    sprite.SetColorKey(0xFF00FF);
    x = 50;
    amplitude = 90;
    phase = 0;
    dx = 2;
    running = 1;
}

void PELKBase::Run()
{
    while (running) {
        phase = static_cast<float>(static_cast<double>(phase) + 0.1);
        Frame();
    }
}

void PELKBase::Frame()
{
    x += dx;
    // Equality is enough because x stays even: from 50 in steps of 2 it lands exactly on 0 and
    // 348. A start or step that misses those values would never turn.
    if (x == 0 || x == RIGHT_TURN) {
        dx = -dx;
    }
    // The absolute sine times 90 lifts the sprite, so y runs from 250 at the bottom of a bounce up
    // to about 160.
    const int y = 250 - static_cast<int>(std::fabs(std::sin(static_cast<double>(phase))) * amplitude);
    frame->Clear(0xFFFFFF);
    sprite.Blit(frame, x, y);
    PELKScreen::Present();
    if (PELKInput::instance) {
        PELKInput::instance->Poll();
    }
}

void PELKBase::Shutdown()
{
    PELKScreen::DetachSource();
    if (cKeyboard* const keyboard = pelk::detail::CurrentKeyboard()) {
        keyboard->RemoveReceiver(RECEIVER_NAME);
    }
    PELKScreen::Close();
}

void PELKBase::OnKeyDown(int key)
{
    if (key == PELKKey::ESCAPE) {
        running = 0;
    }
}

int RunDemo()
{
    PELKBase* application = new (std::nothrow) PELKBase;
    if (!application) {
        return 1;
    }
    application->Init();
    application->Run();
    application->Shutdown();
    delete application;
    return 0;
}
