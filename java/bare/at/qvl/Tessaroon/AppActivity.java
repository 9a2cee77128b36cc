package at.qvl.Tessaroon;

/** An activity that offers none of the methods the library calls. */
public class AppActivity {
    static {
        System.loadLibrary("freecell");
    }
}
