// The shared library is the game and engine archives linked whole; this file only gives it a source.
