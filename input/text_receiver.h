#pragma once

// Implemented by every object that wants text as the player's layout and
// input method type it. The keyboard registry's receivers see none of it.
// Registries never destroy receivers, so the destructor is neither virtual
// nor public.
class iTextReceiver {
public:
    // Characters typed: valid UTF-8, nul-terminated, whole characters, at
    // most cText::PIECE_BYTES bytes (longer text comes in several calls);
    // the bytes are the registry's, valid during the call.
    virtual void OnText(const char* utf8) = 0;
    // A key went down or up (the keyboard registry's codes), in order with
    // the text; a held key's every repeat is a down.
    virtual void OnTextKey(int /*key*/, bool /*down*/) {}

protected:
    ~iTextReceiver() = default;
};
