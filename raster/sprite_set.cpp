// The start-up sprites: glowing text names, light blobs and soft discs, each
// cut out of a 320x240 scratch canvas, and the logo image.
#include "raster/sprite_set.h"

#include <algorithm>
#include <vector>

#include "raster/font.h"
#include "raster/frame_layout.h"
#include "raster/image_generators.h"

namespace {

constexpr Pixel kNameColour = 0x99AABB;

// One name on a text canvas: drawn at (22, textY), cut from (21, grabY).
struct NameSprite {
    Sprite* sprite;
    const char* text;
    int textY;
    int grabY, grabWidth, grabHeight;
};

// A light blob painted about (160, 120) on the top 239 rows, then cut out.
struct BlobSprite {
    Sprite* sprite;
    float red, green, blue;
    float expCoef, gaussCoef;
    int grabX, grabY, size;
};

// Draws the names, glows the canvas once and cuts every name out of it.
void buildNames(std::vector<Pixel>& canvas, const NameSprite* names, int count) {
    std::fill(canvas.begin(), canvas.end(), 0u);
    for (int k = 0; k < count; ++k)
        font.drawTextLarge(names[k].text, 22, names[k].textY, kNameColour, canvas.data(), kFrameWidth);
    spreadGlow(canvas.data());
    for (int k = 0; k < count; ++k)
        grab(*names[k].sprite, 21, names[k].grabY, names[k].grabWidth, names[k].grabHeight,
             canvas.data(), kFrameWidth);
}

}  // namespace

void buildSpriteSet(SpriteSet& sprites) {
    std::vector<Pixel> canvas(kFramePixels, 0u);

    const NameSprite canvasA[] = {
        {&sprites.creditSprite1, "olav t\n", 63, 62, 99, 18},
        {&sprites.creditSprite2, "larkspire\n", 82, 81, 145, 18},
        {&sprites.creditSprite3, "the drift\n", 101, 100, 145, 18},
        {&sprites.greetSprites[0], "ostrea\n", 123, 122, 99, 18},
        {&sprites.greetSprites[1], "zinc\n", 144, 143, 99, 18},
        {&sprites.greetSprites[2], "cobalt\n", 165, 164, 99, 18},
        {&sprites.greetSprites[3], "p-orbs\n", 186, 185, 99, 18},
    };
    const NameSprite canvasB[] = {
        {&sprites.greetSprites[4], "tulip\n", 101, 100, 99, 20},
        {&sprites.greetSprites[5], "wombler\n", 123, 121, 110, 21},
        {&sprites.greetSprites[6], "quince\n", 144, 145, 99, 18},
    };
    buildNames(canvas, canvasA, 7);
    buildNames(canvas, canvasB, 3);

    const BlobSprite blobs[] = {
        {&sprites.haloWarm, 1.0f, 0.85f, 0.65f, 0.18f, 0.015f, 110, 70, 100},
        {&sprites.haloCool, 0.65f, 0.85f, 1.0f, 0.18f, 0.015f, 110, 70, 100},
        {&sprites.flareBlue, 0.5f, 0.75f, 0.95f, 1.4f, 0.4f, 154, 114, 13},
        {&sprites.flareAmber, 0.95f, 0.75f, 0.5f, 1.4f, 0.4f, 154, 114, 13},
        {&sprites.flareDeepBlue, 0.05f, 0.3f, 0.75f, 1.3f, 0.8f, 154, 114, 13},
    };
    for (const BlobSprite& blob : blobs) {
        // Only the square that is cut out is painted: each of its pixels is
        // what painting the top 239 rows gives there, as all of them lie inside.
        std::fill(canvas.begin(), canvas.end(), 0u);
        Pixel* square = canvas.data() + blob.grabY * kFrameWidth + blob.grabX;
        addLightBlob(160 - blob.grabX, 120 - blob.grabY, blob.size, blob.size, square, kFrameWidth, blob.red,
                     blob.green, blob.blue, blob.expCoef, blob.gaussCoef, false);
        grab(*blob.sprite, blob.grabX, blob.grabY, blob.size, blob.size, canvas.data(), kFrameWidth);
    }

    // The three small flares are drawn up to two thousand times a frame.
    for (Sprite* flare : {&sprites.flareBlue, &sprites.flareAmber, &sprites.flareDeepBlue})
        prepareFlareMixes(*flare);

    std::fill(canvas.begin(), canvas.end(), 0u);
    addSoftDisc(canvas.data(), kFrameWidth, kFrameHeight, 160, 120, 8);
    grab(sprites.discSprite, 143, 103, 37, 37, canvas.data(), kFrameWidth);
}

void buildDotSpriteAndLogo(SpriteSet& sprites) {
    // The dot is cut from the canvas that then becomes the logo image.
    std::vector<Pixel>& logoCanvas = sprites.logoImage;
    logoCanvas.assign(kFramePixels, 0u);
    addSoftDisc(logoCanvas.data(), kFrameWidth, kFrameHeight, 160, 120, 1);
    grab(sprites.dotSprite, 153, 113, 14, 14, logoCanvas.data(), kFrameWidth);

    std::fill(logoCanvas.begin(), logoCanvas.end(), 0u);
    font.drawTextFlares("orchards\n", 24, 100, 0xFFFFFF, logoCanvas.data(), kFrameWidth,
                        sprites.dotSprite);
}

void freeCreditSprites(SpriteSet& sprites) {
    sprites.creditSprite1.release();
    sprites.creditSprite2.release();
    sprites.creditSprite3.release();
}
