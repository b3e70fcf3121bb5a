#pragma once

// Size of the engine's formatting buffers (log lines, drawn text): a formatted
// text holds at most FORMAT_BUFFER_SIZE - 1 characters; longer ones are cut.
constexpr int FORMAT_BUFFER_SIZE = 1024;
