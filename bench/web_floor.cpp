// The emscripten floor the browser build is held against: the smallest
// program of this toolchain that paints a canvas, one rectangle of the main
// window's size, and notes when (window.firstFrame).
#include <emscripten.h>

int main() {
    EM_ASM({
        const c = document.querySelector('canvas').getContext('2d');
        c.fillStyle = '#c0ffff';
        c.fillRect(0, 0, 414, 330);
        window.firstFrame = performance.now();
    });
    return 0;
}
