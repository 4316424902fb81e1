// Components register with their owner form, which deletes the ones still alive with itself.
#include "platform/forms/Component.h"

#include "platform/forms/Form.h"

TComponent::TComponent(TForm* owner) : owner_(owner) {
  if (owner_) owner_->Adopt(this);
}

TComponent::~TComponent() {
  if (owner_) owner_->Release(this);
}
