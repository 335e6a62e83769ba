// Placeholder until the command-line tool lands.
#include <cstdio>
int main()
{
    std::fputs("lexigrid-tool: not built yet\n", stderr);
    return 70;
}
