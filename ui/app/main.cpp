#include "game_application.h"

int main(int argc, char** argv) {
    shtormal::ui::GameApplication app(argc, argv);
    return app.run();
}
