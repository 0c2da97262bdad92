/*
 * Registers a box template and a scene builder by name, then builds the board from them when the
 * scene is created. BuildDemo asks for "Demo/Box" by name, so that template must be registered
 * before the scene is built. It also finds each box's child by the name "Ball" given in BuildBox,
 * so the two must change together.
 */
#include "DemoScene.h"

#include "DebugShape.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/time/Time.h"

#include <cmath>

namespace app {

namespace {
using namespace platform;

// Moves its object up and down around where it started, each ball a little out of phase with the next.
struct Bobber : Component {
    float phase = 0;
    float height = 0.12f;
    Vector3 home{};
    void Start() override { home = transform()->localPosition(); }
    void Update() override {
        float t = static_cast<float>(Time::time()) * 3.0f + phase;
        // The offset is added to the stored home, not to the current position, so the motion
        // cannot drift; anything else that moves the ball after Start is overwritten here.
        transform()->SetLocalPosition(home + Vector3{0, std::sin(t) * height, 0});
    }
};

const Color kPalette[] = {{0.91f, 0.30f, 0.24f}, {0.18f, 0.80f, 0.44f}, {0.20f, 0.60f, 0.86f},
                          {0.95f, 0.77f, 0.06f}, {0.61f, 0.35f, 0.71f}, {0.90f, 0.49f, 0.13f}};

void BuildBox(SceneObject& root) {
    root.AddComponent<DebugShape>(DebugShape::Kind::Rect, Color{0.23f, 0.26f, 0.35f}, Vector2{0.9f, 0.9f}, 0);
    SceneObject* ball = SceneObject::Create("Ball", root.transform());
    ball->SetTag("Ball");
    // Order 1 against the box's 0 keeps the ball on top.
    ball->AddComponent<DebugShape>(DebugShape::Kind::Circle, Color::White(), Vector2{0.55f, 0.55f}, 1);
    ball->AddComponent<Bobber>();
}

void BuildDemo(Scene) {
    SceneObject* board = SceneObject::Create("Board");
    board->transform()->SetLocalPosition({0, 1.5f, 0});
    const int n = 7;
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            // Centres the grid on the board: columns run from -3.15 to 3.15, and row 0 is the top
            // one at y = 3.15.
            Vector3 local{(static_cast<float>(col) - 3.0f) * 1.05f, (3.0f - static_cast<float>(row)) * 1.05f, 0};
            SceneObject* box = Instantiate("Demo/Box", board->transform());
            box->SetName("box_" + std::to_string(row) + "_" + std::to_string(col));
            box->transform()->SetLocalPosition(local);
            SceneObject* ball = box->transform()->Find("Ball")->gameObject();
            // Seven columns over six colours shift the pattern by one each row: row 0 starts at
            // colour 0, row 1 at 7 % 6 = 1.
            ball->GetComponent<DebugShape>()->colour = kPalette[static_cast<std::size_t>(row * n + col) % 6];
            ball->GetComponent<Bobber>()->phase = static_cast<float>(row + col) * 0.5f;
        }
    }
    SceneObject* dock = SceneObject::Create("Dock");
    dock->transform()->SetLocalPosition({0, -4.5f, 0});
    dock->AddComponent<DebugShape>(DebugShape::Kind::Rect, Color{0.35f, 0.30f, 0.25f}, Vector2{7.5f, 1.2f}, 0);
}
} // namespace

void RegisterDemoScene() {
    Templates::Register("Demo/Box", &BuildBox);
    SceneManager::Register("Demo", &BuildDemo);
}

} // namespace app
