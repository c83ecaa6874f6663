/*
 * Answers each non-blank line of standard input in turn, flushing every reply, until done or input
 * ends.
 */
#include "platform/headless/AutomationLoop.h"

#include <iostream>
#include <string>

int AutomationLoop::Run(FrameCalls& c) {
    std::string line;
    while (!c.done() && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << c.command(line) << std::endl;
    }
    return 0;
}
