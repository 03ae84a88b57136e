using System.Globalization;
using System.Text;

namespace UprightPeer
{
    public static class Json
    {
        // Everything outside printable ASCII is escaped, so the output is plain ASCII whatever the
        // console's encoding.
        public static string Quote(string text)
        {
            var quoted = new StringBuilder("\"");
            foreach (char c in text)
            {
                if (c == '"' || c == '\\')
                    quoted.Append('\\').Append(c);
                else if (c < 0x20 || c > 0x7e)
                    quoted.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                else
                    quoted.Append(c);
            }
            return quoted.Append('"').ToString();
        }
    }
}
