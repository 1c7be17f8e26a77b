#pragma once
// What the user agreement view tells the screen that shows it. Both operations are optional: the
// view asks respondsTo... first and skips an operation the delegate does not answer.

class VQAgreementView;

class VQAgreementConfirmDelegate {
 public:
  virtual ~VQAgreementConfirmDelegate() = default;

  virtual bool respondsToConfirmAgreementView() const { return false; }
  virtual bool respondsToAgreementViewDidHidden() const { return false; }

  // The user tapped the agree button.
  virtual void confirmAgreementView(VQAgreementView& view) {}
  // The slide-out has ended and the view has left the window.
  virtual void agreementViewDidHidden(VQAgreementView& view) {}
};
