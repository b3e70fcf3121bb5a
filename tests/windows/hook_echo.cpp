// Prints what reaches the receivers through the window hooks, one line each:
// "key down 65", "key up 65", "button down 0", "button up 1", "move 130 120"
// (only when the position changed). Set up as the demo is (the screen at
// 400 x 300 and 30 frames per second, then the input layer); Escape ends it
// with exit code 0, after its "key down 27" line.
#include <pelk/display/screen.h>
#include <pelk/input/input_layer.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 300;
constexpr int ESCAPE = 27;

class Echo : public iKeyboardReceiver, public iMouseReceiver {
public:
    void OnKeyDown(int key) override
    {
        Print("key down", key);
        if (key == ESCAPE)
            running = false;
    }
    void OnKeyUp(int key) override { Print("key up", key); }
    void OnButtonDown(int button) override { Print("button down", button); }
    void OnButtonUp(int button) override { Print("button up", button); }
    void OnMouseMove(int x, int y) override
    {
        if (x == lastX && y == lastY)
            return;
        lastX = x;
        lastY = y;
        std::printf("move %d %d\n", x, y);
        std::fflush(stdout);
    }

    bool running = true;

private:
    static void Print(const char* event, int value)
    {
        std::printf("%s %d\n", event, value);
        std::fflush(stdout);
    }

    int lastX = -1;
    int lastY = -1;
};

} // namespace

int main()
{
    // Vertical grey bars, so a screenshot shows where the frame sits.
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(WIDTH) * HEIGHT);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = (i % WIDTH / 50 % 2 ? 0x808080u : 0xC0C0C0u);

    PELKScreen::Open("pelk hook echo", WIDTH, HEIGHT, 32, 0);
    PELKScreen::SetSource(frame.data());
    PELKScreen::SetFrameRate(30);
    PELKInput input;
    Echo echo;
    input.keyboard->AddReceiver(&echo, "echo");
    input.mouse->AddReceiver(&echo, "echo");

    while (echo.running) {
        PELKScreen::Present();
        input.Poll();
    }
    input.keyboard->RemoveReceiver("echo");
    input.mouse->RemoveReceiver("echo");
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return 0;
}
