/*
 * Turns the engine's pause and quit callbacks into a static event and a static flag that other
 * code can use without holding the component. CreateObserver is registered to run before the first
 * scene loads and builds the object that receives those callbacks.
 */
#include "foundation/session/ExecutionCallbackObserver.h"

#include "foundation/logging/DelegateExtentions.h"
#include "platform/core/RuntimeInitialize.h"
#include "platform/core/SceneObject.h"

namespace Kettlevane::Essentials {

bool ExecutionCallbackObserver::IsQuitting = false;
platform::Event<> ExecutionCallbackObserver::OnAppResumed;

namespace {
const bool orderSet = platform::SetExecutionOrder<ExecutionCallbackObserver>(-100);
const platform::RuntimeInitializer setUp(platform::RuntimeInitializeLoadType::BeforeSceneLoad,
                                         &ExecutionCallbackObserver::CreateObserver);
} // namespace

void ExecutionCallbackObserver::CreateObserver() {
    (void)orderSet;
    auto* object = platform::SceneObject::Create("ExecutionCallbackObserver");
    object->AddComponent<ExecutionCallbackObserver>();
    // Without this the object would go with its scene, and later callbacks would be lost.
    platform::Object::DontDestroyOnLoad(object);
    IsQuitting = false;
}

void ExecutionCallbackObserver::OnApplicationPause(bool paused) {
    // Going into the background raises nothing; only the return does.
    if (!paused) DelegateExtentions::InvokeSafe(OnAppResumed);
}

void ExecutionCallbackObserver::OnApplicationQuit() {
    IsQuitting = true;
}

} // namespace Kettlevane::Essentials
