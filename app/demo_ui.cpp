#include "app/demo_ui.h"

#include "content/demo_ui/DemoUiScreen.h"
#include "platform/core/Engine.h"
#include "platform/debugger/DebuggerOverlay.h"
#include "platform/input/Input.h"
#include "platform/ui/DrawListDump.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/TtfTextMeasurer.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

using namespace platform;

namespace {
struct Options {
    bool headless = false, devTools = false, dump = false;
    long frames = -1;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            o.headless = true;
        else if (std::strcmp(argv[i], "--dev-tools") == 0)
            o.devTools = true;
        else if (std::strcmp(argv[i], "--dump") == 0)
            o.dump = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            o.frames = std::strtol(argv[++i], nullptr, 10);
    }
    return o;
}

// A debugger page for the demo: what the screen shows, and its buttons pressed from the debugger.
class DemoPage : public debugger::DebuggerPage {
public:
    std::string Title() const override { return "UI Demo"; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(debugger::DebuggerScreen& s) override {
        s.AddLiveLabel("Status", [] { return ui::UiQuery::Text("DemoCanvas/Panel/Status"); });
        s.AddButton("Tap Play", [] { ui::UiQuery::Tap("DemoCanvas/Panel/Buttons/PlayButton"); });
        s.AddButton("Close", [&s] { s.CloseDebugger(); });
    }
};

int RunHeadless(const Options& o) {
    input::Input::SetScreenSize(1080, 1920);
    Engine engine(EngineOptions{});
    engine.Boot();
    content::demo::BuildDemoUiScreen();
    ui::UiSystem::Install(engine);
    long frames = o.frames < 0 ? 120 : o.frames;
    DrawList list;
    for (long f = 0; f < frames; ++f) {
        input::Input::BeginFrame();
        ui::UiSystem::ProcessPointers({});
        engine.Step(1.0 / 60.0);
        list.Clear();
        ui::UiSystem::Render(list);
    }
    if (o.dump) std::fputs(ui::DumpDrawList(list).c_str(), stdout);
    std::printf("demo ui: %ld frames, %zu draw commands, %zu texts\n", frames, list.commands.size(), list.texts.size());
    return 0;
}

// Just enough drawing for the demo window: DrawList triangles as SDL geometry, text through SDL_ttf each frame.
class DemoPainter {
public:
    explicit DemoPainter(SDL_Renderer* r) : renderer_(r) {}
    ~DemoPainter() {
        for (auto& [key, font] : fonts_)
            TTF_CloseFont(font);
    }
    void Paint(const DrawList& list, const ui::TtfTextMeasurer* fonts) {
        std::vector<SDL_Rect> clips;
        for (const DrawCommand& cmd : list.commands) {
            switch (cmd.kind) {
            case DrawCommand::Kind::Triangles:
                Triangles(list, cmd);
                break;
            case DrawCommand::Kind::Text:
                if (fonts) Text(list.texts[cmd.text], *fonts);
                break;
            case DrawCommand::Kind::PushClip:
                clips.push_back({static_cast<int>(cmd.clipMin.x), static_cast<int>(cmd.clipMin.y),
                                 static_cast<int>(cmd.clipMax.x - cmd.clipMin.x),
                                 static_cast<int>(cmd.clipMax.y - cmd.clipMin.y)});
                SDL_RenderSetClipRect(renderer_, &clips.back());
                break;
            case DrawCommand::Kind::PopClip:
                if (!clips.empty()) clips.pop_back();
                SDL_RenderSetClipRect(renderer_, clips.empty() ? nullptr : &clips.back());
                break;
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

private:
    void Triangles(const DrawList& list, const DrawCommand& cmd) {
        const int stride = static_cast<int>(sizeof(DrawVertex));
        const DrawVertex* v = list.vertices.data();
        SDL_RenderGeometryRaw(renderer_, nullptr, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                              stride, &v->uv.x, stride, static_cast<int>(list.vertices.size()),
                              list.indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount), 4);
    }
    void Text(const DrawText& t, const ui::TtfTextMeasurer& fonts) {
        int size = static_cast<int>(t.size + 0.5f);
        auto key = std::make_pair(size < 1 ? 1 : size, t.bold);
        TTF_Font*& font = fonts_[key];
        if (!font) font = TTF_OpenFont((t.bold ? fonts.boldPath() : fonts.regularPath()).c_str(), key.first);
        if (!font) return;
        TTF_SetFontStyle(font, t.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{t.color.r, t.color.g, t.color.b, t.color.a});
        if (!s) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_Rect dst{static_cast<int>(t.position.x), static_cast<int>(t.position.y), s->w, s->h};
        if (tex) SDL_RenderCopy(renderer_, tex, nullptr, &dst);
        if (tex) SDL_DestroyTexture(tex);
        SDL_FreeSurface(s);
    }
    SDL_Renderer* renderer_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

int RunWindow(const Options& o) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tessaloop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Tessaloop - interface demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "tessaloop: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::string error;
    std::shared_ptr<ui::TtfTextMeasurer> fonts(ui::TtfTextMeasurer::Create({}, &error).release());
    if (fonts)
        ui::TextMeasurement::Set(fonts);
    else
        std::fprintf(stderr, "tessaloop: %s (text is laid out with estimates and not drawn)\n", error.c_str());
    int exitCode = 0;
    {
        Engine engine(EngineOptions{1.0f / 60.0f, 8, false});
        engine.Boot();
        content::demo::BuildDemoUiScreen();
        ui::UiSystem::Install(engine);
        auto& registry = debugger::DebuggerRegistry::Instance();
        registry.SetAccessGranted(o.devTools);
        registry.Register<DemoPage>();
        debugger::DebuggerOverlay overlay(registry);
        if (!overlay.Init(window, renderer)) std::fprintf(stderr, "tessaloop: debugger overlay unavailable\n");
        DemoPainter painter(renderer);
        DrawList list;
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        for (long f = 0; running && (o.frames < 0 || f < o.frames); ++f) {
            input::Input::BeginFrame();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (!overlay.ProcessEvent(e)) input::Input::HandleSdlEvent(e);
            }
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            input::Input::SetScreenSize(w, h);
            ui::UiSystem::ForwardTextInput();
            ui::UiSystem::ProcessPointers(ui::UiSystem::SamplesFromInput());
            Uint64 now = SDL_GetPerformanceCounter();
            engine.Step(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
            last = now;
            list.Clear();
            ui::UiSystem::Render(list);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            painter.Paint(list, fonts.get());
            overlay.Render();
            SDL_RenderPresent(renderer);
            SDL_Delay(1);
        }
        overlay.Shutdown();
        debugger::DebuggerRegistry::Reset();
    }
    ui::TextMeasurement::Reset();
    fonts.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
    return exitCode;
}
} // namespace

int RunDemoUi(int argc, char** argv) {
    Options o = Parse(argc, argv);
    return o.headless ? RunHeadless(o) : RunWindow(o);
}
