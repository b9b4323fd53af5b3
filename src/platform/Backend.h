#pragma once
// What the game loop needs from a platform backend: events in, frames out.
// The headless backend steps a fixed time; the desktop one opens a window.
#include <memory>
#include <string>

#include "platform/PreferenceStore.h"

namespace platform {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    // The backend's own preference store (the browser's local storage); null
    // for the preferences file in the save folder.
    virtual std::unique_ptr<PreferenceStore> OpenPreferenceStore() { return nullptr; }
    // Opens whatever the backend needs; false with a message when it cannot.
    virtual bool Open(std::string& error) { (void)error; return true; }
    // The run's engine exists now and no scene is loaded yet: the moment to
    // install engine services (a text measurer, an audio device).
    virtual void Attach(Engine& engine) { (void)engine; }
    // Feeds pending device events into the engine's input; false when the player closed the game.
    virtual bool PollEvents(Engine& engine) = 0;
    // Seconds to step the next frame by.
    virtual float NextFrameDelta() = 0;
    // Draws the frame the engine just ran.
    virtual void Present(Engine& engine) { (void)engine; }
    // Whether the last Present changed what the screen shows; a backend that
    // cannot tell says it did, and so never idles.
    virtual bool PictureChanged() const { return true; }
    // The game has nothing to do for `seconds` unless an event comes: wait
    // until one does or the time is up (the next frame's delta covers the wait).
    virtual void WaitForEvents(double seconds) { (void)seconds; }
    // Writes a PNG of what the screen shows now.
    virtual bool Screenshot(Engine& engine, const std::string& file, std::string& error) = 0;
    virtual const char* Name() const = 0;
};

} // namespace platform
