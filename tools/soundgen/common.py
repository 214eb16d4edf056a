"""Shared helpers: run sox, fluidsynth and oggenc the same way every time."""
import os
import shutil
import subprocess
import sys

RATE = 44100
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
VOICE_DIR = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts"
VOICE_FILE = VOICE_DIR + "/hts/cmu_us_slt_arctic_hts.htsvoice"

# Intermediate files stay 32-bit float so nothing is quantised (or dithered)
# before the last step.
MONO = ["-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32"]
STEREO = ["-r", str(RATE), "-c", "2", "-e", "floating-point", "-b", "32"]
PCM16 = ["-e", "signed-integer", "-b", "16"]


def run(args, **kw):
    args = [str(a) for a in args]
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        raise SystemExit("failed: " + " ".join(args))
    return result.stdout + result.stderr


def sox(*args):
    # -R seeds sox's noise generators the same on every run; -D keeps dither
    # noise out of the files, so a re-run gives identical bytes.
    return run(["sox", "-R", "-D", "-V1", *args])


def missing_packages():
    """Debian packages whose programs or data are not installed."""
    needs = [
        ("sox", shutil.which("sox")),
        ("fluidsynth", shutil.which("fluidsynth")),
        ("fluid-soundfont-gm", os.path.exists(SOUNDFONT)),
        ("vorbis-tools", shutil.which("oggenc")),
        ("festival", shutil.which("festival")),
        ("festvox-us-slt-hts", os.path.exists(VOICE_FILE)),
    ]
    missing = [name for name, found in needs if not found]
    try:
        import mido  # noqa: F401
    except ImportError:
        missing.append("python3-mido")
    return missing
