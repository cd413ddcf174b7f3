/*
 * Draws a strip with one line of text over the game, as a layer that joins the renderer when
 * constructed and leaves it when destroyed, so the renderer must outlive the caption. Each draw
 * formats the text afresh but renders it again only when the result has changed.
 */
#include "app/ReplayCaption.h"

#include <climits>

#include "platform/base/Screen.h"
#include "platform/locale/Translation.h"
#include "platform/render/TextRenderer.h"

namespace upshot {
namespace {
constexpr float kBandShare =
    0.045f;  // of the play area's height, at its foot (the HUD is at the top)
constexpr float kTextShare = 0.45f;  // of the band's height
const Color kBand{0.02f, 0.03f, 0.1f, 0.72f};
const Color kTextColour{1.0f, 0.86f, 0.5f, 1.0f};
}  // namespace

ReplayCaption::ReplayCaption(RenderSystem& renderer, Application::Notice text)
    : renderer_(renderer), text_(std::move(text)) {
    renderer_.AddLayer(this);
}

ReplayCaption::~ReplayCaption() { renderer_.RemoveLayer(this); }

int ReplayCaption::layerOrder() const { return INT_MAX; }  // over every canvas

void ReplayCaption::DrawLayer(RenderSystem& renderer) {
    const Vector2 area = Screen::size();
    const float band = area.y * kBandShare;
    Graphics& device = renderer.graphics();
    device.FillRect({0, 0, area.x, band}, kBand);
    const std::string shown = Translation::Format(text_.pattern, text_.arguments);
    // Comparing the formatted text also catches a change of language, because the translated text
    // then differs.
    if (shown != set_ || rendered_.Empty()) {
        TextStyle style;
        // On an area 1000 pixels high the band is 45 pixels and the text size 20.25, cut to 20.
        style.size = static_cast<int>(band * kTextShare);
        style.rich = false;
        rendered_ = renderer.text().Render(shown, style);
        set_ = shown;
    }
    if (!rendered_.Empty()) rendered_.Draw(device, {area.x * 0.5f, band * 0.5f}, kTextColour);
}

}  // namespace upshot
