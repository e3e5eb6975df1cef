// Loads the game library for the application's class loader, as the platform layer does, so
// that the natives of its classes bind to it.
public class NativeLoader {
    public static void load(String path) {
        System.load(path);
    }
}
