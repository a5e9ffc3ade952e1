// The main of the test programs whose windows and drawing need Qt: the offscreen platform,
// chosen before the application starts, without high-DPI scaling (the scaled-screen tests
// scale it) and with the repository's pinned fonts (unless FONTCONFIG_FILE names others).
// ROVE_SCREENSHOTS (a folder) keeps the display the caller chose, so that the screenshot
// tests can run on a real X server. The home folder and the printer settings are the test
// environment's (tests/TestEnvironment.h). The desktop's type database is the system's,
// without the home folder's additions.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", std::getenv("ROVE_SCREENSHOTS") ? 0 : 1);
#ifdef ROVE_SCALED_SCREEN
    // The scaled-screen tests: the screen scaled as QT_SCALE_FACTOR says (2 unless given).
    setenv("QT_SCALE_FACTOR", "2", 0);
#else
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
#endif
    if (!std::getenv("FONTCONFIG_FILE")) setenv("FONTCONFIG_FILE", ROVE_FONTS_CONF, 1);
    // The desktop's type database (what a linked file is) comes from the system's shared
    // folders only, never from the home folder's own additions.
    setenv("XDG_DATA_HOME", "/nonexistent/rove-tests/data", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
