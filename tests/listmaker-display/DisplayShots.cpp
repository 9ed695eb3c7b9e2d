// Does nothing and exits with status 0.
int main() {}
