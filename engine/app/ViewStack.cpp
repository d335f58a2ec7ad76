#include "engine/app/ViewStack.h"

#include <cassert>

ViewStack::ViewStack(AppView* first) : musicSink_(Audio::applyMusic) { push(first); }

ViewStack::~ViewStack()
{
    deleteParked();
    for (AppView* view : views_) delete view;
}

void ViewStack::push(AppView* view)
{
    view->owner_ = this;
    views_.push_back(view);
}

void ViewStack::pop()
{
    assert(!views_.empty());
    if (views_.empty()) return;
    parked_.push_back(views_.back());
    views_.pop_back();
}

void ViewStack::popTo(const std::string& id)
{
    while (views_.size() >= 2 && views_.back()->id() != id) pop();
}

AppView* ViewStack::find(const std::string& id) const
{
    for (AppView* view : views_) {
        if (view->id() == id) return view;
    }
    return nullptr;
}

AppView* ViewStack::top() const
{
    assert(!views_.empty());
    return views_.empty() ? nullptr : views_.back();
}

void ViewStack::update(float dt)
{
    if (AppView* view = top()) view->update(dt);
    if (!views_.empty() && musicSink_) musicSink_(currentMusic());
    deleteParked();
}

MusicState ViewStack::currentMusic() const
{
    MusicState music;
    for (size_t i = views_.size(); i-- > 0;) {
        if (!views_[i]->musicFromBelow()) {
            views_[i]->getMusic(music);
            return music;
        }
    }
    return music;
}

void ViewStack::render(SpriteBatch& batch)
{
    if (!views_.empty()) renderFrom(views_.size() - 1, batch);
}

void ViewStack::renderFrom(size_t index, SpriteBatch& batch)
{
    // Walk down to the lowest view of the see-through run, then draw upward.
    size_t start = index;
    while (start > 0 && views_[start]->drawsBelow()) --start;
    for (size_t i = start; i <= index; ++i) views_[i]->render(batch);
}

void ViewStack::deleteParked()
{
    // A view's destructor must not park more views; take the list first anyway.
    std::vector<AppView*> parked;
    parked.swap(parked_);
    for (AppView* view : parked) delete view;
}
