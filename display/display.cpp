// Waveform display.
