#pragma once
// Typed receivers of the store's callbacks and call results. A Callback calls
// its owner's member for every record of its kind while it is registered; a
// CallResult calls its owner's member once, for the result of one call, unless
// it is cancelled first. Both unregister themselves when destroyed, so an owner
// that holds them by value can be deleted at any time, also between a call and
// its result.

#include "platform/store/Store.h"

namespace store {

template <class Owner, class Record>
class Callback final : public Listener {
public:
    using Handler = void (Owner::*)(const Record&);

    Callback() = default;
    ~Callback() override { unregister(); }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;

    void registerFor(Owner* owner, Handler handler)
    {
        unregister();
        owner_ = owner;
        handler_ = handler;
        registerCallback(this);
        registered_ = true;
    }
    void unregister()
    {
        if (!registered_) return;
        unregisterCallback(this);
        registered_ = false;
    }
    bool isRegistered() const { return registered_; }

    int  recordKind() const override { return Record::kKind; }
    void deliver(const void* record, bool) override { (owner_->*handler_)(*static_cast<const Record*>(record)); }

private:
    Owner*  owner_ = nullptr;
    Handler handler_ = nullptr;
    bool    registered_ = false;
};

template <class Owner, class Record>
class CallResult final : public Listener {
public:
    using Handler = void (Owner::*)(const Record&, bool ioFailure);

    CallResult() = default;
    ~CallResult() override { cancel(); }
    CallResult(const CallResult&) = delete;
    CallResult& operator=(const CallResult&) = delete;

    // Waits for the result of call, dropping a result still awaited; a zero
    // call waits for nothing.
    void set(CallHandle call, Owner* owner, Handler handler)
    {
        cancel();
        owner_ = owner;
        handler_ = handler;
        if (call == 0) return;
        call_ = call;
        registerCallResult(this, call);
    }
    void cancel()
    {
        if (call_ == 0) return;
        unregisterCallResult(this, call_);
        call_ = 0;
    }
    bool isActive() const { return call_ != 0; }

    int  recordKind() const override { return Record::kKind; }
    void deliver(const void* record, bool ioFailure) override
    {
        call_ = 0; // the store has dropped the registration before it delivers
        (owner_->*handler_)(*static_cast<const Record*>(record), ioFailure);
    }

private:
    Owner*     owner_ = nullptr;
    Handler    handler_ = nullptr;
    CallHandle call_ = 0;
};

} // namespace store
