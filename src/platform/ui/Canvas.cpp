/*
 * Registers a canvas with the renderer and the UI dispatcher, lays out its tree, draws it and
 * finds what the pointer hits. Layout works out scaleFactor_ on the root canvas, and CoverScreen
 * and the draw context then use that value, so layout has to come before drawing. Nested canvases
 * read the factor from their root and leave drawing to it. DrawTree and RaycastTree walk the
 * objects in the same order, so the graphic drawn last at a point is also the one hit.
 */
#include "platform/ui/Canvas.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Bitmap.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDispatcher.h"

namespace upshot {

UPSHOT_REFLECT(Canvas) { t.Field("sortingOrder", &Canvas::sortingOrder); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Climbs to the top of the hierarchy instead of stopping at the first canvas found, so the
// outermost enabled one wins. With canvases A > B > C and A disabled, the root of C is B.
const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* outer = t->gameObject()->GetComponent<Canvas>();
            outer && outer->isActiveAndEnabled())
            root = outer;
    return root;
}

// Layout refreshes scaleFactor_ only on a root canvas, so a nested canvas has to read its root's
// value.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? scaleFactor_ : root->scaleFactor_;
}

// ---------------------------------------------------------------- lifecycle

void Canvas::Awake() {
    if (!rectTransform())
        Log::Errorf("{} has a Canvas but no RectTransform: it is not drawn", gameObject()->Path());
}

void Canvas::OnEnable() {
    World* world = gameObject()->world();
    world->Service<RenderSystem>().AddLayer(this);
    world->Service<UIDispatcher>().AddCanvas(this);
    // Places the rects at once, so they are usable before the first draw.
    Layout();
}

void Canvas::OnDisable() {
    World* world = gameObject()->world();
    // FindService can return null, and then there is no list left to leave.
    if (auto* renderer = world->FindService<RenderSystem>()) renderer->RemoveLayer(this);
    if (auto* dispatcher = world->FindService<UIDispatcher>()) dispatcher->RemoveCanvas(this);
}

// ---------------------------------------------------------------- layout

void Canvas::Layout() {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    // Only a root is fitted to the screen; a nested canvas keeps its own anchors and size within
    // its parent's rect.
    if (isRootCanvas()) {
        const Vector2 screen = Input::screenSize();
        const auto* scaler = GetComponent<CanvasScaler>();
        // Has to be set before CoverScreen, which divides the screen size by it.
        scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : 1;
        CoverScreen(*rect, screen);
    }
    rect->LayoutTree(rect->ParentRect());
}

void Canvas::CoverScreen(RectTransform& rect, Vector2 screenPixels) {
    // Only what differs is set: each setter lays the tree out again.
    const Vector2 corner{0, 0}, middle{0.5f, 0.5f};
    // With a factor of 0.5, a 540 x 960 screen gives a rect of 1080 x 1920 canvas units.
    const Vector2 size = screenPixels / scaleFactor_;
    // Both anchors on one corner make the anchor area empty, so sizeDelta alone is the size,
    // whatever the parent's rect is.
    if (rect.anchorMin() != corner) rect.SetAnchorMin(corner);
    if (rect.anchorMax() != corner) rect.SetAnchorMax(corner);
    if (rect.pivot() != middle) rect.SetPivot(middle);
    if (rect.sizeDelta() != size) rect.SetSizeDelta(size);
    // The overlay ignores where its parents are: its centre is the screen's, unrotated, and one
    // canvas unit is scaleFactor pixels.
    const Vector3 centre{screenPixels.x * 0.5f, screenPixels.y * 0.5f, 0};
    // Goes through the plain Transform API, so the LayoutTree call at the end of Layout adopts it
    // as the anchored position. The anchors are set first because that adoption measures from
    // them.
    if (rect.position() != centre) rect.SetPosition(centre);
    if (rect.rotation() != 0) rect.SetRotation(0);
    const Vector3 parentScale = rect.parent() ? rect.parent()->lossyScale() : Vector3{1, 1, 1};
    // Dividing cancels the scale inherited from the parents: factor 2 under a parent scale of 4
    // needs a local scale of 0.5. A parent scale of 0 can't be cancelled, so the factor is used as
    // it is.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    const Vector3 scale{safeDiv(scaleFactor_, parentScale.x), safeDiv(scaleFactor_, parentScale.y),
                        1};
    if (rect.localScale() != scale) rect.SetLocalScale(scale);
}

// ---------------------------------------------------------------- pointer

namespace {
// Each match overwrites `hit`, so the walk visits the whole active tree and the last match
// remains. Children are tested even where they stick out of their parent's rect.
void RaycastTree(const Transform& node, Vector2 point, Graphic*& hit) {
    const GameObject* go = node.gameObject();
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget) continue;
        const RectTransform* rect = graphic->rectTransform();
        if (rect && rect->ContainsScreenPoint(point)) hit = graphic;  // later in the tree is on top
    }
    for (const Transform* child : node.children()) RaycastTree(*child, point, hit);
}
}  // namespace

// Tests the rects as they were last laid out; it does no layout itself.
Graphic* Canvas::Raycast(Vector2 screenPoint) const {
    Graphic* hit = nullptr;
    if (rectTransform()) RaycastTree(*transform(), screenPoint, hit);
    return hit;
}

// ---------------------------------------------------------------- drawing

void Canvas::DrawLayer(RenderSystem& renderer) {
    if (!isRootCanvas() || !rectTransform()) return;  // a nested canvas is drawn by its root
    // Picks up a changed screen size before scaleFactor_ is copied into the context.
    Layout();
    const UIDrawContext context{renderer, scaleFactor_, WhiteTexture(renderer.graphics())};
    DrawTree(*transform(), context);
}

// An inactive object hides its whole subtree, while a disabled graphic hides only itself. The
// focus ring comes after the children, so it lies over the object's own content, but later
// siblings can still cover it.
void Canvas::DrawTree(const Transform& node, const UIDrawContext& context) const {
    const GameObject* go = node.gameObject();
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components())
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->enabled())
            graphic->Draw(context);
    for (const Transform* child : node.children()) DrawTree(*child, context);
    const UIDispatcher* dispatcher =
        go->world() ? go->world()->FindService<UIDispatcher>() : nullptr;
    if (dispatcher && dispatcher->showsFocus() && dispatcher->focused()->gameObject() == go)
        if (const auto* rect = dynamic_cast<const RectTransform*>(&node))
            DrawFocusRing(rect->worldRect(), context);
}

void Canvas::DrawFocusRing(Rect around, const UIDrawContext& context) {
    // A gold ring with a dark edge, a little outside the button: it reads on light and dark
    // buttons.
    const float s = context.canvasScale;
    // Draws four strips inward from a rect grown by `margin`. The side strips leave out the top
    // and bottom ones, so a translucent colour is not blended twice in the corners.
    const auto ring = [&](float margin, float width, Color color) {
        const Rect r{around.x - margin, around.y - margin, around.width + 2 * margin,
                     around.height + 2 * margin};
        Graphics& g = context.renderer.graphics();
        g.FillRect({r.x, r.y, r.width, width}, color);
        g.FillRect({r.x, r.y + r.height - width, r.width, width}, color);
        g.FillRect({r.x, r.y + width, width, r.height - 2 * width}, color);
        g.FillRect({r.x + r.width - width, r.y + width, width, r.height - 2 * width}, color);
    };
    // At scale 1 the dark ring spans 16 to 12 pixels outside the rect and the gold one 12 to 5, so
    // they meet without overlapping.
    ring(16 * s, 4 * s, Color{0.05f, 0.05f, 0.1f, 0.8f});
    ring(12 * s, 7 * s, Color{1.0f, 0.84f, 0.3f, 1.0f});
}

const Texture* Canvas::WhiteTexture(Graphics& graphics) {
    // The texture is made again when there is none, when drawing moves to another device, or when
    // it is no longer alive.
    if (!white_ || whiteDevice_ != &graphics || !white_->Alive()) {
        white_ = graphics.CreateTexture(Bitmap(2, 2, Rgba8{255, 255, 255, 255}));
        whiteDevice_ = &graphics;
    }
    return white_.get();
}

}  // namespace upshot
