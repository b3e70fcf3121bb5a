// The scripted "ddraw.dll" of fake_ddraw.h: one DirectDraw object and a
// primary surface with at most one back buffer, enough for the device.
#include "platform/windows/system_windows.h"
#include <ddraw.h>

#include "fake_ddraw.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Plays back a script in place of a real DirectDraw driver and keeps a text log of what the caller
// did. One State holds the script, the log, the display mode and the back buffer's bytes, and the
// COM objects and the exported functions both work on it. Control runs from DirectDrawCreate
// through SetDisplayMode and CreateSurface to Lock, Unlock and Flip; the mode must come before a
// flipping chain, because the back buffer takes its size from the mode unless the script gives
// one. Script values are read when a call arrives, so a change between two calls affects the next
// one.
struct State {
    FakeDirectDrawScript script;
    std::string log;
    // Empty means that no file is written. FakeDirectDrawReset leaves this path alone, so it
    // outlasts the scripts of single tests.
    std::string logAtExit;
    // Counted by the constructors and destructors of both fake classes. A primary with a back
    // buffer counts as two.
    int liveObjects = 0;
    // The last mode that SetDisplayMode accepted; zero until then and again after a reset.
    DWORD modeWidth = 0;
    DWORD modeHeight = 0;
    // The rows followed by the guard bytes. They live here and not in the surface, so they can
    // still be read after the surfaces are released.
    std::vector<unsigned char> backBufferBytes;
    int pitch = 0;
};

// Never destroyed: the log is still written while the process ends.
State& TheState()
{
    static State* state = new State;
    return *state;
}

// Appends one line to the log. The text is cut to 255 characters when it is longer, since
// vsnprintf always leaves room for the terminating zero.
void Log(const char* format, ...)
{
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    TheState().log += line;
    TheState().log += '\n';
}

// Puts a word in the log and not the handle's value, which differs from run to run. A null handle
// and one whose window is already destroyed read the same.
const char* WindowState(HWND window)
{
    return window && IsWindow(window) ? "window" : "no window";
}

class FakeSurface : public IDirectDrawSurface {
public:
    // A primary owns its back buffer: the chain goes as a whole when the
    // primary is released, whatever the back buffer's own count says.
    FakeSurface(const char* name, FakeSurface* backBuffer, bool inChain)
        : name(name), backBuffer(backBuffer), inChain(inChain)
    {
        // The reference count starts at 1 and belongs to the creator. For a back buffer that first
        // reference is the chain's own.
        ++TheState().liveObjects;
    }
    virtual ~FakeSurface()
    {
        // Ends the chain: the back buffer's own pointer is null, and deleting null does nothing.
        delete backBuffer;
        --TheState().liveObjects;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        Log("Release %s", name);
        const ULONG left = --references;
        // For example, a back buffer starts at 1, GetAttachedSurface makes it 2 and the caller's
        // Release brings it back to 1. Even at 0 it is not deleted here, because the primary's
        // destructor deletes it and a second delete would corrupt the heap.
        if (left == 0 && !inChain) {
            delete this;
        }
        return left;
    }

    // What the device uses
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** attached) override
    {
        Log("GetAttachedSurface %s caps=0x%lx", name, caps->dwCaps);
        // A lone primary has no back buffer and answers like a request for another kind of
        // surface. The caller's pointer is left untouched in both cases.
        if (!(caps->dwCaps & DDSCAPS_BACKBUFFER) || !backBuffer) {
            return DDERR_NOTFOUND;
        }
        // The caller gets a reference of its own and must release it, as COM asks of a returned
        // interface.
        backBuffer->AddRef();
        *attached = backBuffer;
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPixelFormat(DDPIXELFORMAT* format) override
    {
        const FakeDirectDrawScript& script = TheState().script;
        Log("GetPixelFormat %s size=%lu", name, format->dwSize);
        if (script.pixelFormatFails) {
            return DDERR_GENERIC;
        }
        // DirectDraw structures carry their own size, so the caller must fill in dwSize before the
        // call.
        if (format->dwSize != sizeof(DDPIXELFORMAT)) {
            return DDERR_INVALIDPARAMS;
        }
        // The format comes from the script alone, not from the depth given to SetDisplayMode. A
        // script for a 16-bit mode must therefore set bitCount and the masks too, or the surface
        // still reports 32 bits.
        format->dwFlags = script.formatFlags;
        format->dwRGBBitCount = script.bitCount;
        format->dwRBitMask = script.redMask;
        format->dwGBitMask = script.greenMask;
        format->dwBBitMask = script.blueMask;
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE Restore() override
    {
        Log("Restore %s", name);
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE Lock(RECT* area, DDSURFACEDESC* description, DWORD flags, HANDLE) override
    {
        State& state = TheState();
        Log("Lock %s size=%lu flags=0x%lx %s", name, description->dwSize, flags, area ? "part" : "whole");
        // Comes after the log line and before the argument checks, so each failing attempt is
        // logged and uses up one failure. With failingLocks at 2, two calls return
        // DDERR_SURFACEBUSY and the third goes on.
        if (state.script.failingLocks > 0) {
            --state.script.failingLocks;
            return DDERR_SURFACEBUSY;
        }
        // The bytes are empty until a chain has been created, so locking a lone primary ends here.
        if (description->dwSize != sizeof(DDSURFACEDESC) || state.backBufferBytes.empty()) {
            return DDERR_INVALIDPARAMS;
        }
        // Assigned, not added, so the flags name just the fields filled in below. Without
        // lockReportsSize the width and height keep whatever the caller had in them.
        description->dwFlags = DDSD_PITCH | DDSD_LPSURFACE;
        if (state.script.lockReportsSize) {
            description->dwFlags |= DDSD_WIDTH | DDSD_HEIGHT;
            description->dwWidth = static_cast<DWORD>(surfaceWidth);
            description->dwHeight = static_cast<DWORD>(surfaceHeight);
        }
        description->lPitch = state.pitch;
        description->lpSurface = state.backBufferBytes.data();
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE Unlock(void* memory) override
    {
        // Compares the pointer with the one Lock hands out, so the log shows whether the caller
        // gave back the right address.
        Log("Unlock %s %s", name, memory == TheState().backBufferBytes.data() ? "locked memory" : "other memory");
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE Flip(IDirectDrawSurface* target, DWORD flags) override
    {
        // No memory is swapped or cleared, so FakeBackBuffer still shows the drawn frame after a
        // flip.
        Log("Flip %s flags=0x%lx %s", name, flags, target ? "to a given surface" : "to the next");
        return DD_OK;
    }

    // Not used by the device
    HRESULT STDMETHODCALLTYPE AddAttachedSurface(IDirectDrawSurface*) override { return Unused("AddAttachedSurface"); }
    HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(RECT*) override { return Unused("AddOverlayDirtyRect"); }
    HRESULT STDMETHODCALLTYPE Blt(RECT*, IDirectDrawSurface*, RECT*, DWORD, DDBLTFX*) override { return Unused("Blt"); }
    HRESULT STDMETHODCALLTYPE BltBatch(DDBLTBATCH*, DWORD, DWORD) override { return Unused("BltBatch"); }
    HRESULT STDMETHODCALLTYPE BltFast(DWORD, DWORD, IDirectDrawSurface*, RECT*, DWORD) override
    {
        return Unused("BltFast");
    }
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD, IDirectDrawSurface*) override
    {
        return Unused("DeleteAttachedSurface");
    }
    HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(void*, LPDDENUMSURFACESCALLBACK) override
    {
        return Unused("EnumAttachedSurfaces");
    }
    HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD, void*, LPDDENUMSURFACESCALLBACK) override
    {
        return Unused("EnumOverlayZOrders");
    }
    HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD) override { return Unused("GetBltStatus"); }
    HRESULT STDMETHODCALLTYPE GetCaps(DDSCAPS*) override { return Unused("GetCaps"); }
    HRESULT STDMETHODCALLTYPE GetClipper(IDirectDrawClipper**) override { return Unused("GetClipper"); }
    HRESULT STDMETHODCALLTYPE GetColorKey(DWORD, DDCOLORKEY*) override { return Unused("GetColorKey"); }
    HRESULT STDMETHODCALLTYPE GetDC(HDC*) override { return Unused("GetDC"); }
    HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD) override { return Unused("GetFlipStatus"); }
    HRESULT STDMETHODCALLTYPE GetOverlayPosition(LONG*, LONG*) override { return Unused("GetOverlayPosition"); }
    HRESULT STDMETHODCALLTYPE GetPalette(IDirectDrawPalette**) override { return Unused("GetPalette"); }
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(DDSURFACEDESC*) override { return Unused("GetSurfaceDesc"); }
    HRESULT STDMETHODCALLTYPE Initialize(IDirectDraw*, DDSURFACEDESC*) override { return Unused("Initialize"); }
    HRESULT STDMETHODCALLTYPE IsLost() override { return Unused("IsLost"); }
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC) override { return Unused("ReleaseDC"); }
    HRESULT STDMETHODCALLTYPE SetClipper(IDirectDrawClipper*) override { return Unused("SetClipper"); }
    HRESULT STDMETHODCALLTYPE SetColorKey(DWORD, DDCOLORKEY*) override { return Unused("SetColorKey"); }
    HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG, LONG) override { return Unused("SetOverlayPosition"); }
    HRESULT STDMETHODCALLTYPE SetPalette(IDirectDrawPalette*) override { return Unused("SetPalette"); }
    HRESULT STDMETHODCALLTYPE UpdateOverlay(RECT*, IDirectDrawSurface*, RECT*, DWORD, DDOVERLAYFX*) override
    {
        return Unused("UpdateOverlay");
    }
    HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD) override { return Unused("UpdateOverlayDisplay"); }
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD, IDirectDrawSurface*) override
    {
        return Unused("UpdateOverlayZOrder");
    }

    int surfaceWidth = 0;
    int surfaceHeight = 0;

private:
    // Shared answer of the methods the device should not call: the call fails and leaves a line
    // marked "not expected" in the log.
    HRESULT Unused(const char* method)
    {
        Log("%s %s (not expected)", method, name);
        return DDERR_UNSUPPORTED;
    }

    const char* name;
    FakeSurface* backBuffer; // null for a back buffer or a lone surface
    bool inChain;            // a back buffer, destroyed with its primary
    ULONG references = 1;
};

// Sizes and fills the shared bytes, then creates the surface that describes them. Each new chain
// overwrites the bytes and pitch of the one before.
FakeSurface* MakeBackBuffer()
{
    State& state = TheState();
    const int width = state.script.surfaceWidth > 0 ? state.script.surfaceWidth : static_cast<int>(state.modeWidth);
    const int height = state.script.surfaceHeight > 0 ? state.script.surfaceHeight : static_cast<int>(state.modeHeight);
    // Bytes per row. A width of 640 at 32 bits with a padding of 16 gives 640 * 4 + 16 = 2576.
    state.pitch = width * static_cast<int>(state.script.bitCount / 8) + state.script.pitchPadding;
    // Every byte, padding and guard included, starts as FAKE_UNTOUCHED, so a changed byte there
    // reveals a write outside the visible pixels. With a pitch of 2576 and 480 rows the size is
    // 1236480 + 64 = 1236544.
    state.backBufferBytes.assign(static_cast<std::size_t>(state.pitch) * height + FAKE_GUARD_BYTES, FAKE_UNTOUCHED);
    auto* backBuffer = new FakeSurface("back buffer", nullptr, true);
    backBuffer->surfaceWidth = width;
    backBuffer->surfaceHeight = height;
    return backBuffer;
}

class FakeDirectDraw : public IDirectDraw {
public:
    FakeDirectDraw() { ++TheState().liveObjects; }
    virtual ~FakeDirectDraw() { --TheState().liveObjects; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        Log("Release DirectDraw");
        const ULONG left = --references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // What the device uses
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override
    {
        Log("SetCooperativeLevel 0x%lx %s", flags, WindowState(window));
        // The scripted failure hits only requests for exclusive mode; going back to the normal
        // level still succeeds.
        return (flags & DDSCL_EXCLUSIVE) && TheState().script.cooperativeLevelFails ? DDERR_INVALIDPARAMS : DD_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD depth) override
    {
        State& state = TheState();
        Log("SetDisplayMode %lu %lu %lu", width, height, depth);
        // Turns the depth into its bit in acceptedDepths. If the script accepts only
        // FAKE_DEPTH_16, which is 4, a depth of 32 gives 1 and 4 & 1 is 0, so it is refused. An
        // unknown depth gives 0 and is always refused.
        const unsigned asked = depth == 32   ? FAKE_DEPTH_32
                               : depth == 24 ? FAKE_DEPTH_24
                               : depth == 16 ? FAKE_DEPTH_16
                                             : 0;
        if (!(state.script.acceptedDepths & asked)) {
            return DDERR_UNSUPPORTED;
        }
        // Stored only on success, so a refused attempt leaves the earlier mode in place for
        // MakeBackBuffer.
        state.modeWidth = width;
        state.modeHeight = height;
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateSurface(DDSURFACEDESC* description, IDirectDrawSurface** surface,
                                            IUnknown* outer) override
    {
        const int maxBackBuffers = TheState().script.maxBackBuffers;
        Log("CreateSurface size=%lu flags=0x%lx backBuffers=%lu caps=0x%lx%s", description->dwSize,
            description->dwFlags, description->dwBackBufferCount, description->ddsCaps.dwCaps, outer ? " outer" : "");
        if (description->dwSize != sizeof(DDSURFACEDESC)) {
            return DDERR_INVALIDPARAMS;
        }
        const bool chain = (description->dwFlags & DDSD_BACKBUFFERCOUNT) != 0;
        // Signed on purpose of the comparison below: a lone primary wants 0, and 0 > -1 refuses it
        // when the script says -1. An unsigned comparison would turn -1 into a huge limit.
        const int wanted = chain ? static_cast<int>(description->dwBackBufferCount) : 0;
        // With a limit of 1, a request for two back buffers fails and one for a single back buffer
        // succeeds. A chain that asks for none is refused too.
        if (wanted > maxBackBuffers || (chain && wanted < 1)) {
            return DDERR_OUTOFVIDEOMEMORY;
        }
        *surface = new FakeSurface("primary", chain ? MakeBackBuffer() : nullptr, false);
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override
    {
        // Only logged; the stored mode width and height stay as they were.
        Log("RestoreDisplayMode");
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) override
    {
        // Returns at once without waiting, so tests do not depend on a display's refresh.
        Log("WaitForVerticalBlank flags=0x%lx%s", flags, event ? " with an event" : "");
        return DD_OK;
    }

    // Not used by the device
    HRESULT STDMETHODCALLTYPE Compact() override { return Unused("Compact"); }
    HRESULT STDMETHODCALLTYPE CreateClipper(DWORD, IDirectDrawClipper**, IUnknown*) override
    {
        return Unused("CreateClipper");
    }
    HRESULT STDMETHODCALLTYPE CreatePalette(DWORD, PALETTEENTRY*, IDirectDrawPalette**, IUnknown*) override
    {
        return Unused("CreatePalette");
    }
    HRESULT STDMETHODCALLTYPE DuplicateSurface(IDirectDrawSurface*, IDirectDrawSurface**) override
    {
        return Unused("DuplicateSurface");
    }
    HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD, DDSURFACEDESC*, void*, LPDDENUMMODESCALLBACK) override
    {
        return Unused("EnumDisplayModes");
    }
    HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD, DDSURFACEDESC*, void*, LPDDENUMSURFACESCALLBACK) override
    {
        return Unused("EnumSurfaces");
    }
    HRESULT STDMETHODCALLTYPE FlipToGDISurface() override { return Unused("FlipToGDISurface"); }
    HRESULT STDMETHODCALLTYPE GetCaps(DDCAPS*, DDCAPS*) override { return Unused("GetCaps"); }
    HRESULT STDMETHODCALLTYPE GetDisplayMode(DDSURFACEDESC*) override { return Unused("GetDisplayMode"); }
    HRESULT STDMETHODCALLTYPE GetFourCCCodes(DWORD*, DWORD*) override { return Unused("GetFourCCCodes"); }
    HRESULT STDMETHODCALLTYPE GetGDISurface(IDirectDrawSurface**) override { return Unused("GetGDISurface"); }
    HRESULT STDMETHODCALLTYPE GetMonitorFrequency(DWORD*) override { return Unused("GetMonitorFrequency"); }
    HRESULT STDMETHODCALLTYPE GetScanLine(DWORD*) override { return Unused("GetScanLine"); }
    HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(BOOL*) override { return Unused("GetVerticalBlankStatus"); }
    HRESULT STDMETHODCALLTYPE Initialize(GUID*) override { return Unused("Initialize"); }

private:
    HRESULT Unused(const char* method)
    {
        Log("%s DirectDraw (not expected)", method);
        return DDERR_UNSUPPORTED;
    }

    ULONG references = 1;
};

} // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI
    DirectDrawCreate(GUID* device, IDirectDraw** directDraw, IUnknown* outer)
{
    // Logged before the scripted failure, so a refused creation also shows up in the log.
    Log("DirectDrawCreate %s%s", device ? "a given device" : "the default display", outer ? " outer" : "");
    if (TheState().script.createFails) {
        return DDERR_NODIRECTDRAWSUPPORT;
    }
    *directDraw = new FakeDirectDraw;
    return DD_OK;
}

// Call it before the device creates its objects. The script is copied, so the caller's structure
// need not outlive the call. Pointers obtained earlier from FakeDirectDrawLog and FakeBackBuffer
// must not be used afterwards.
extern "C" FAKE_DDRAW_API void FakeDirectDrawReset(const FakeDirectDrawScript* script)
{
    State& state = TheState();
    state.script = *script;
    state.log.clear();
    state.liveObjects = 0;
    state.modeWidth = state.modeHeight = 0;
    state.backBufferBytes.clear();
    state.pitch = 0;
}

extern "C" FAKE_DDRAW_API const char* FakeDirectDrawLog()
{
    // Points into the live string: the next logged call may move it, so copy the text to keep it.
    return TheState().log.c_str();
}

extern "C" FAKE_DDRAW_API int FakeDirectDrawLiveObjects()
{
    return TheState().liveObjects;
}

extern "C" FAKE_DDRAW_API void FakeDirectDrawFailLocks(int count)
{
    // Replaces the remaining count and does not add to it; 0 makes the coming locks succeed again.
    TheState().script.failingLocks = count;
}

extern "C" FAKE_DDRAW_API const unsigned char* FakeBackBuffer(std::size_t* size, int* pitch)
{
    const State& state = TheState();
    *size = state.backBufferBytes.size();
    *pitch = state.pitch;
    // The size includes the guard bytes, so the rows end at size - FAKE_GUARD_BYTES. The pointer
    // holds until the next chain is created or the fake is reset.
    return state.backBufferBytes.empty() ? nullptr : state.backBufferBytes.data();
}

extern "C" FAKE_DDRAW_API void FakeDirectDrawLogAtExit(const char* path)
{
    TheState().logAtExit = path;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    const State& state = TheState();
    if (reason == DLL_PROCESS_DETACH && !state.logAtExit.empty()) {
        // Binary mode keeps each line end a single '\n', the same text that FakeDirectDrawLog
        // returns. If the file cannot be opened, the log is silently dropped.
        if (std::FILE* file = std::fopen(state.logAtExit.c_str(), "wb")) {
            std::fputs(state.log.c_str(), file);
            std::fclose(file);
        }
    }
    return TRUE;
}
