#include "game_app.h"

int main(int argc, char** argv) {
    shtormal::CGameApp app(argc, argv);
    return app.InitInstance();
}
