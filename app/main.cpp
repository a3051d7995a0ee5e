// The game runner (see app/README.md for its flags).
#include <string>
#include <vector>

#include "app/Runner.h"

int main(int argc, char** argv) {
    return app::RunnerMain(std::vector<std::string>(argv + 1, argv + argc));
}
