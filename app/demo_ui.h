// The interface demo run by `tessaloop --demo ui`: headless for --frames N (printing what the last frame drew,
// the full draw-list dump with --dump), or in a window, with the in-app debugger on F1 when --dev-tools is given.
#pragma once

int RunDemoUi(int argc, char** argv);
