// On a scaled screen (the screen's pixels per unit of the windows: 2 or 1.5, as
// QT_SCALE_FACTOR gives it to each run) the drawings that pass through an off-screen copy -
// the designer's page, the clinic's flat buttons - are as sharp as the same drawing made
// straight on the screen. A copy in the windows' units, enlarged to the screen's pixels,
// gave blocky text: every edge of it differs from the straight drawing.
#include <gtest/gtest.h>

#include "../designer/window/DesignerFixture.h"
#include "app/widgets/FlatButton.h"
#include "designer/workspace/PageWorkspace.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/QtBridge.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiTest.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {
using H = TUiTestHarness;

// The screen's ratio the run was given.
double ScreenRatio() { return qGuiApp->devicePixelRatio(); }

// The pixels that differ between two pictures of the same size (in any colour channel by
// more than a quarter of its range), and the pixels of Shown that are text-dark (the
// part where an enlarged copy and a sharp drawing part ways).
struct TDifference {
    int Differing = 0;
    int Dark = 0;
};

TDifference Compare(const TBitmap& Shown, const TBitmap& Straight) {
    const QImage& a = BitmapImage(Shown);
    const QImage& b = BitmapImage(Straight);
    TDifference d;
    if (a.size() != b.size()) {
        ADD_FAILURE() << "pictures of " << a.width() << "x" << a.height() << " and " << b.width() << "x" << b.height();
        return d;
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qGray(p) < 128) ++d.Dark;
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                std::abs(qBlue(p) - qBlue(q)) > 64)
                ++d.Differing;
        }
    return d;
}

}  // namespace

// The designer's page as the window shows it (through the page's cached picture) and the
// page drawn straight on a picture with the screen's pixels: the same pixels, text included.
TEST(ScaledScreen, TheDesignersPageIsAsSharpAsTheScreen) {
    const double ratio = ScreenRatio();
    ASSERT_GT(ratio, 1.0) << "the run needs a scaled screen (QT_SCALE_FACTOR)";
    TDesignerFixture f;
    TfrxDesignerWorkspace* ws = f.Form->Workspace;
    TBitmap shown;
    ASSERT_TRUE(H::Grab(ws, shown));
    // The grab has the screen's pixels.
    EXPECT_DOUBLE_EQ(shown.PixelRatio(), ratio);
    EXPECT_EQ(shown.Width(), ws->ClientWidth());
    EXPECT_EQ(BitmapImage(shown).width(), static_cast<int>(std::ceil(ws->ClientWidth() * ratio - 1e-9)));
    TBitmap straight;
    straight.SetPixelRatio(ratio);
    straight.SetSize(ws->ClientWidth(), ws->ClientHeight());
    ws->PaintOn(straight.Canvas(), ws->ClientRect());
    const TDifference d = Compare(shown, straight);
    ASSERT_GT(d.Dark, 500);   // the memos' text and the bands' titles
    EXPECT_LE(d.Differing, d.Dark / 100) << "of " << d.Dark << " dark pixels";
}

// A flat button draws through an off-screen copy; one drawn straight on its parent (fully
// transparent, over a parent of the button's colour) is the sharp picture to match.
TEST(ScaledScreen, FlatButtonsAreAsSharpAsTheScreen) {
    const double ratio = ScreenRatio();
    ASSERT_GT(ratio, 1.0) << "the run needs a scaled screen (QT_SCALE_FACTOR)";
    TUiTestHarness harness;
    TFlatButton::SetCursorControlSource([]() -> TControl* { return nullptr; });
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 100, 400, 200);
    form->SetColor(RGB(234, 234, 234));
    TFlatButton* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = new TFlatButton(form.get());
        buttons[i]->SetParent(form.get());
        // Even places: whole pixels on a screen scaled by 1.5 as well.
        buttons[i]->SetBounds(20 + 180 * i, 20, 160, 60);
        buttons[i]->Font()->SetSize(12);
        buttons[i]->SetCaption("门诊收费 Charge");
    }
    buttons[1]->SetTransparentMode(tmAlways);
    form->Show();
    H::ProcessMessages();
    // As the window shows them (the transparent one over its parent's drawing).
    TBitmap copied, straight;
    ASSERT_TRUE(H::Shown(buttons[0], copied));
    ASSERT_TRUE(H::Shown(buttons[1], straight));
    EXPECT_DOUBLE_EQ(copied.PixelRatio(), ratio);
    const TDifference d = Compare(copied, straight);
    ASSERT_GT(d.Dark, 100);
    EXPECT_LE(d.Differing, d.Dark / 100) << "of " << d.Dark << " dark pixels";
    form.reset();
    TFlatButton::SetCursorControlSource(nullptr);
}
