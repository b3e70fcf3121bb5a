#pragma once

namespace pelk::detail {

// The Latin-1 character a key types with the Spanish (Spain) layout, or 0
// when it types none. Shift wins over Alt; a key without an Alt character
// types its plain one while Alt is down. Space is not in the table.
unsigned char SpanishCharacter(int key, bool shift, bool alt);

} // namespace pelk::detail
