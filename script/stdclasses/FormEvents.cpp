// Mouse and close event bridges.
#include "script/stdclasses/FormEvents.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/ui/Forms.h"

#include <array>

bool TfsMouseEvent::Bind(TEventBase& event, const std::string& handlerName, std::shared_ptr<TfsCustomEvent> self) {
    // The raw pointer is read before std::move(self) below, which leaves self empty; the lambda
    // uses this pointer while the shared pointer itself is handed to fsBindEvent.
    TfsCustomEvent* bridge = self.get();
    return fsBindEvent<TMouseEvent::SignatureType>(
        event, handlerName, std::move(self),
        [bridge](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
            // Button and Shift reach the script as plain integers.
            std::array<Variant, 5> args{fsObjectArg(Sender), Variant(static_cast<int>(Button)),
                                        Variant(static_cast<int>(Shift)), Variant(X), Variant(Y)};
            bridge->CallHandler(args);
        });
}

bool TfsCloseEvent::Bind(TEventBase& event, const std::string& handlerName, std::shared_ptr<TfsCustomEvent> self) {
    TfsCustomEvent* bridge = self.get();
    return fsBindEvent<TCloseEvent::SignatureType>(
        event, handlerName, std::move(self), [bridge](TObject* Sender, TCloseAction& Action) {
            std::array<Variant, 2> args{fsObjectArg(Sender), Variant(static_cast<int>(Action))};
            bridge->CallHandler(args);
            // Action is a var argument: whatever the handler left in args[1] is read back and
            // range-checked against caNone..caMinimize before it is stored into the caller's
            // Action, so a bad value raises ERangeError and Action keeps its old value.
            const int action = args[1].AsInteger();
            if (action < caNone || action > caMinimize) throw ERangeError(RtlText::RangeCheck);
            Action = static_cast<TCloseAction>(action);
        });
}
