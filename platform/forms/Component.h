// TComponent: what a form owns. A component made with a form as owner is deleted with the form,
// unless it is deleted before.
#pragma once

class TForm;

class TComponent {
 public:
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TForm* Owner() const { return owner_; }

 protected:
  explicit TComponent(TForm* owner);

 private:
  TForm* owner_;
};
