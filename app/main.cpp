/*
 * Turns the command line into options, runs the game with them and maps the outcome to the exit
 * status.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameLauncher.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
    try {
        const app::LaunchOptions options = app::LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << app::LaunchOptions::Usage();
            return 0;
        }
        return app::RunGame(options);
    } catch (const std::invalid_argument& e) {
        // This handler must come before the one for std::exception, its base class, or bad
        // arguments would end with 1 and no usage text.
        std::cerr << "hearthmere: " << e.what() << "\n\n" << app::LaunchOptions::Usage();
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "hearthmere: " << e.what() << '\n';
        return 1;
    }
}
