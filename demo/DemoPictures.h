// The engine demo's pictures, all drawn in code: friendly shapes for the
// sky, a cloud, a strip of small white shapes for batches and confetti, a
// soft brush, a crayon, a spark, and the three faces of a round button.
// Shapes meant to be tinted are drawn white.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace demo {

engine::Image drawSun();
engine::Image drawStar();
engine::Image drawBall();
engine::Image drawFlower();
engine::Image drawCloud();
// Four 64x64 cells in a row: a dot, a star, a heart, a diamond.
engine::Image drawAtlas();
engine::Image drawBrush();
engine::Image drawCrayon();
engine::Image drawSpark();
engine::Image drawButton();
engine::Image drawButtonPressed();
engine::Image drawButtonDisabled();

// Through the texture cache, which keeps the image so the texture comes back
// after a lost context; each picture is drawn once.
engine::RefPtr<engine::Texture2D> texture(const char* key, engine::Image (*draw)());

}  // namespace demo
