/*
 * Carries a message as a wx event whose id is the message number: posting queues a heap event that
 * the handler then owns, sending processes one on the stack and returns its result.
 */
#include "FenraMessages.h"

wxDEFINE_EVENT(FENRA_EVT_MESSAGE, FenraMessageEvent);

FenraMessageEvent::FenraMessageEvent(unsigned message, uintptr_t w, intptr_t l)
    : wxEvent(static_cast<int>(message), FENRA_EVT_MESSAGE), wParam(w), lParam(l) {}

void FenraPostMessage(wxEvtHandler* target, unsigned message, uintptr_t wParam, intptr_t lParam) {
  if (target) target->QueueEvent(new FenraMessageEvent(message, wParam, lParam));
}

intptr_t FenraSendMessage(wxEvtHandler* target, unsigned message, uintptr_t wParam, intptr_t lParam) {
  if (!target) return 0;
  FenraMessageEvent ev(message, wParam, lParam);
  target->ProcessEvent(ev);
  return ev.result;
}
