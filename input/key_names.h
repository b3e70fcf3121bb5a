#pragma once

// The name of a virtual-key code as a key-binding menu shows it, in Latin-1
// as every text of the engine: the label of the key on a Spanish keyboard
// ("F1", "Inicio", "Supr", "May\xFAs", "\xD1", "Num 7"). Null for a code that
// names no key.
const char* PELKKeyName(int key);
