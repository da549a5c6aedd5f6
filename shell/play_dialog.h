#pragma once
#include <cstdint>

#include "display/graphics.h"
#include "engine/fractal_view.h"

namespace shell {

void PlayDialog();
void SetKindDefaults(engine::FractalView& view, engine::FractalKind kind);
display::GraphicsMode ChooseResolution();
long double ReadRealDefault(long double defaultValue);
int32_t ReadIntDefault(int32_t defaultValue);

}  // namespace shell
